"""Writes content/scenes/Menu1.json, the menu: play the main sequence, the four chapters, settings."""
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *

MM = "menu"
CHAPTERS = ["cheating", "human", "circle", "around"]
TITLES = ["CHEATING", "HUMAN", "CIRCLE", "AROUND"]

def call(comp, method, arg=None, target=MM):
    c = {"target": {"ref": target}, "component": comp, "method": method}
    if arg is not None: c["arg"] = arg
    return c

def btn(*calls):
    return {"type": "Button", "onClick": list(calls)}

def chapter(i):
    x = -245 if i % 2 == 0 else 245
    y = 690 if i < 2 else 290
    return ui("BtnChapter%d" % i, [at([0.5, 0], [470, 370], [x, y]), image("art/ui/panel.svg", 32),
        btn(call("MenuManager", "ClickButtonSelectChapter", i))], [
        ui("Picture", [at([0.5, 0.5], [420, 330], [0, 4]), image("art/menu/chapter_%s.svg" % CHAPTERS[i], raycastTarget=False)]),
        ui("Name", [at([0.5, 0], [420, 80], [0, 22], [0.5, 0]), outlined(TITLES[i], 54)]),
        # A locked chapter's whole face is the lock: tapping it says "not yet" and offers the unlock.
        ui("Lock%d" % i, [rt([0, 0], [1, 1], [0.5, 0.5], [-20, -20], [0, 0]), image("art/ui/overlay.svg", color="#FFFFFF60"),
            btn(call("MenuManager", "ClickButtonSelectChapter", i), call("SettingsManager", "ChangeSound", 1, target="settings"))], [
            ui("LockIcon", [at([0.5, 0.5], [110, 128], [-40, 50]), image("art/ui/lock.svg", raycastTarget=False)]),
            ui("Video", [at([0.5, 0.5], [90, 90], [50, 40]), image("art/ui/icon_video.svg", raycastTarget=False)])],
           id="lock%d" % i),
        ui("Done%d" % i, [at([1, 1], [130, 130], [22, 22], [1, 1]), image("art/menu/badge_done.svg", raycastTarget=False)],
           id="done%d" % i, active=False),
    ], id="chapter%d" % i)

def toggle(name, icon, label, y, method):
    return ui("Btn" + name, [at([0.5, 0.5], [660, 150], [0, y]), image("art/ui/button_plum.svg", 40), btn(call("MenuManager", method))], [
        ui(name + "On", [at([0, 0.5], [120, 120], [20, 8], [0, 0.5]), image("art/ui/%s.svg" % icon, raycastTarget=False)], id=name.lower() + "On"),
        ui(name + "Off", [at([0, 0.5], [120, 120], [20, 8], [0, 0.5]), image("art/ui/%s.svg" % icon, raycastTarget=False)], [
            ui("Slash", [fill(), image("art/ui/icon_off_slash.svg", raycastTarget=False)])], id=name.lower() + "Off", active=False),
        ui("Label", [rt([0, 0], [1, 1], [0.5, 0.5], [-170, 0], [70, 8]), outlined(label, 56)])])

def popup_root(name, content, active=False):
    return ui(name, [fill()], [ui("Dim", [rt([0, 0], [1, 1], [0.5, 0.5], [4000, 4000], [0, 0]), image("art/ui/overlay.svg")]), content],
              id=name, active=active)

unlock = popup_root("popupUnlock", ui("Content", [at([0.5, 0.5], [880, 1040], [0, 40]), image("art/ui/panel.svg", 32)], [
    ui("Title", [at([0.5, 1], [760, 110], [0, -40], [0.5, 1]), text("Locked chapter", 68)]),
    ui("Picture", [at([0.5, 1], [520, 410], [0, -160], [0.5, 1]), image("art/menu/chapter_cheating.svg", raycastTarget=False)], id="iconUnlock"),
    ui("Hint", [at([0.5, 0.5], [760, 70], [0, -150]), text("Most fun after main level", 46)]),
    ui("Level", [at([0.5, 0.5], [300, 120], [0, -235]), outlined("0", 100)], id="textUnlock"),
    ui("BtnWatchUnlock", [at([0.5, 0], [520, 160], [0, 130]), image("art/ui/button_sun.svg", 48), btn(call("MenuManager", "WatchAdsUnlockChapter"))], [
        ui("Video", [at([0, 0.5], [110, 110], [22, 8], [0, 0.5]), image("art/ui/icon_video.svg", raycastTarget=False)]),
        ui("Label", [rt([0, 0], [1, 1], [0.5, 0.5], [-140, 0], [60, 8]), outlined("UNLOCK", 62)])]),
    ui("BtnCloseUnlock", [at([1, 1], [120, 120], [30, 30], [1, 1]), image("art/ui/icon_close.svg"), btn(call("MenuManager", "ClocePopupUnlockChapter"))]),
], id="contentUnlock"))

setting = popup_root("popupSetting", ui("Content", [at([0.5, 0.5], [820, 820], [0, 40]), image("art/ui/panel.svg", 32)], [
    ui("Title", [at([0.5, 1], [700, 110], [0, -40], [0.5, 1]), text("Settings", 72)]),
    toggle("Music", "icon_music", "MUSIC", 110, "ButtonMusic"),
    toggle("Sound", "icon_sound", "SOUND", -70, "ButtonSound"),
    toggle("Vibrate", "icon_vibration", "VIBRATE", -250, "ButtonVibrate"),
    ui("BtnCloseSetting", [at([1, 1], [120, 120], [30, 30], [1, 1]), image("art/ui/icon_close.svg"), btn(call("MenuManager", "ClickButtonCloseSetting"))]),
], id="contentSetting"))

tutorial = ui("Tutorial", [fill()], [
    ui("Bubble", [at([0.5, 0], [860, 130], [0, 900]), image("art/ui/panel.svg", 32, raycastTarget=False)], [
        ui("Text", [rt([0, 0], [1, 1], [0.5, 0.5], [-60, -30], [0, 0]), text("A new chapter is open: tap it to play!", 48, wrap=True)])])],
    id="tutorial", active=False)
hand = ui("HandTutorial", [at([0.5, 0], [180, 180], [-150, 640]), image("art/ui/hand.svg", raycastTarget=False),
                            {"type": "Animator", "controller": "anim/menu_hand.json"}], id="hand", active=False)

# Everything on the menu's canvas stays clear of notches and system bars (the popups' dims still
# cover the whole screen).
canvas = ui("UI", [{"type": "Canvas"}, {"type": "RectTransform"}, safe_area("menuSafeArea")], [ui("MenuSafeArea", [fill()], [
    ui("Title", [at([0.5, 1], [760, 150], [0, -50], [0.5, 1]), outlined("Puzzle Isle", 116)]),
    ui("BtnSetting", [at([1, 1], [140, 140], [-30, -50], [1, 1]), image("art/ui/icon_settings.svg"), btn(call("MenuManager", "ClickButtonSetting"))]),
    ui("BtnTapToStart", [at([0.5, 0], [620, 190], [0, 1120]), image("art/ui/button_leaf.svg", 48), btn(call("MenuManager", "ClickButtonTapToStart"))], [
        ui("Play", [at([0, 0.5], [110, 110], [40, 10], [0, 0.5]), image("art/ui/icon_play.svg", raycastTarget=False)]),
        ui("Label", [rt([0, 0], [1, 1], [0.5, 0.5], [-150, 0], [60, 10]), outlined("PLAY", 90)])]),
    ui("ChaptersLabel", [at([0.5, 0], [800, 90], [0, 900]), outlined("CHAPTERS", 64)]),
] + [chapter(i) for i in range(4)] + [tutorial, hand, unlock, setting], id="menuSafeArea"),
    # Over everything while the menu's pictures are drawn on the first frames.
    loading_cover()])
canvas = ui("UI", canvas["components"], canvas["children"], id="menuCanvas")

menu = {"type": "MenuManager", "popupUnlock": {"ref": "popupUnlock"}, "contentPopupUnlock": {"ref": "contentUnlock"},
        "iconModePopupUnlock": {"ref": "iconUnlock"}, "textPopupUnlock": {"ref": "textUnlock"},
        "tutorial": {"ref": "tutorial"}, "handTutorial": {"ref": "hand"},
        "iconChapter": ["art/menu/chapter_%s.svg" % c for c in CHAPTERS],
        "lock_Chapter": [{"ref": "lock%d" % i} for i in range(4)], "complete_Chapter": [{"ref": "done%d" % i} for i in range(4)],
        "Object_BG": {"ref": "bg"}, "canvasMenu": {"ref": "menuCanvas"}, "popupSetting": {"ref": "popupSetting"}, "contentPopupSetting": {"ref": "contentSetting"},
        "musicOn": {"ref": "musicOn"}, "musicOff": {"ref": "musicOff"}, "soundOn": {"ref": "soundOn"},
        "soundOff": {"ref": "soundOff"}, "vibrateOn": {"ref": "vibrateOn"}, "vibrateOff": {"ref": "vibrateOff"}}

def src(name, clip, **kw):
    d = {"type": "AudioSource", "clip": "audio/" + clip}; d.update(kw)
    return {"name": name, "id": name, "components": [d]}

objs = [
    {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 10, "backgroundColor": "#8FD3FF"}]},
    {"name": "Menu", "id": MM, "components": [menu]},
    {"name": "Settings", "id": "settings", "components": [{"type": "SettingsManager", "_audioClickBt": "audio/button.wav",
        "_dragWrong": "audio/nope.wav", "_levelComplete": "audio/win.wav", "_btNext": "audio/next.wav",
        "_soundAudio": {"ref": "menuSound"}, "_musicAudio": {"ref": "menuWaves"}}],
     "children": [src("menuSound", "button.wav"), src("menuWaves", "menu_waves.ogg", loop=True, playOnAwake=True)]},
    # The picture behind the menu; moved up and scaled on narrow screens to fill their taller sky.
    {"name": "Object_BG", "id": "bg", "children": [
        {"name": "Scenery", "position": [0, 3.2], "components": [sprite("art/menu/background.svg", 0)]},
        {"name": "Sea", "position": [0, -8.0], "scale": [18, 18], "components": [sprite("art/menu/sea_fill.svg", -1)]}]},
    # The logo globe is not part of it: between the title and the PLAY button at every aspect, it
    # would run under the title once the picture moves up on a tall phone.
    {"name": "Logo", "position": [0, 5.0], "scale": 0.66, "components": [sprite("art/ui/logo.svg", 1)]},
    canvas,
]
save(os.path.join(ROOT, "content/scenes/Menu1.json"), objs)
