import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *
GPM = "gameplay"
def bubble(name, msg, pos, size=(900, 170), hand=None, overlay=False, active=False):
    kids = []
    if overlay:
        kids.append(ui("Dim", [rt([0,0],[1,1],[0.5,0.5],[4000,4000],[0,0]), image("art/ui/overlay.svg", color="#FFFFFF80", raycastTarget=False)]))
    kids.append(ui("Bubble", [at([0.5, 0], list(size), list(pos)), image("art/ui/panel.svg", 32, raycastTarget=False)], [
        ui("Text", [rt([0,0],[1,1],[0.5,0.5],[-60,-30],[0,0]), text(msg, 50, wrap=True)])]))
    if hand:
        kids.append(ui("Hand", [at(hand[0], [180, 180], hand[1]), image("art/ui/hand.svg", raycastTarget=False)]))
    return ui(name, [fill()], kids, id=name, active=active)

top = [
  ui("Caption", [at([0.5, 1], [440, 110], [20, -50], [0.5, 1]), outlined("LEVEL 1", 76, bestFit=True)], id="textLevel"),
  ui("QuestPanel", [at([0.5, 1], [680, 130], [0, -185], [0.5, 1]), image("art/ui/panel.svg", 32, raycastTarget=False)], [
    ui("Quest", [rt([0,0],[1,1],[0.5,0.5],[-60,-20],[0,4]), text("", 54, bestFit=True)], id="textQuest")]),
  ui("barcoin", [at([0, 1], [300, 100], [30, -50], [0, 1]), image("art/ui/coin_bar.svg", 50, raycastTarget=False)], [
    ui("CoinIcon", [at([0, 0.5], [96, 96], [2, 0], [0, 0.5]), image("art/ui/coin.svg", raycastTarget=False)], id="CoinIcon"),
    # The balance counts up to its new value when coins land.
    ui("CoinText", [rt([0,0],[1,1],[0.5,0.5],[-120,0],[45,2]), text("0", 56, alignment="MiddleLeft"), {"type": "EffectUpScore"}], id="txt_coin")], id="barcoin"),
  ui("btnBuilding", [at([1, 1], [150, 150], [-30, -35], [1, 1]), image("art/ui/icon_building.svg"),
      button(GPM, "GamePlayManager", "BTn_building")], id="btnBuilding"),
  ui("UI_Building", [at([1, 1], [170, 60], [-20, -190], [1, 1]), outlined("ISLAND", 40)], id="UI_Building"),
  ui("UI_NoBuilding", [at([1, 1], [170, 60], [-20, -190], [1, 1]), outlined("SOON", 40)], id="UI_NoBuilding", active=False),
  # Hidden developer button: eleven presses on the level caption.
  ui("btnCheat", [at([0.5, 1], [440, 110], [20, -50], [0.5, 1]), {"type": "Image", "color": "#FFFFFF00"},
      button(GPM, "GamePlayManager", "Cheat")]),
]
def roundButton(name, icon, method, pos, arg=None, size=140, label=None, ident=None):
    kids = [ui(name + "Label", [at([0.5, 0], [220, 50], [0, -48], [0.5, 1]), outlined(label, 32)])] if label else None
    return ui(name, [at([0.5, 0.5], [size, size], pos), image(icon), button(GPM, "GamePlayManager", method, arg)], kids, id=ident or name)
bottom = [
  ui("btnHint", [at([0, 0], [170, 170], [40, 60], [0, 0]), image("art/ui/icon_hint.svg"), button(GPM, "GamePlayManager", "ClickButtonHint")], [
    ui("HintLabel", [at([0.5, 1], [220, 60], [0, 20], [0.5, 0]), outlined("HINT", 40)])], id="btnHint"),
  ui("btnSetting", [at([1, 0], [150, 150], [-40, 60], [1, 0]), image("art/ui/icon_settings.svg"),
      button(GPM, "GamePlayManager", "ClickButtonSetting")], id="btnSetting"),
  # Next draws the eye: a light sweep crosses it every two seconds and its coin turns.
  ui("btnNext", [at([0.5, 0], [440, 160], [0, 110]), image("art/ui/button_leaf.svg", 48), button(GPM, "GamePlayManager", "ClickButtonNext"),
      {"type": "Shining", "width": 0.25, "shiningTime": 0.8}], [
    ui("Label", [rt([0,0],[1,1],[0.5,0.5],[0,0],[-70,9]), outlined("NEXT", 66)]),
    # What Next collects, written by WinMoment at the win.
    ui("Coin", [at([1, 0.5], [64, 64], [-150, 9]), image("art/ui/coin.svg", raycastTarget=False), {"type": "Rotate"}]),
    ui("Reward", [at([1, 0.5], [110, 80], [-60, 9]), outlined("+5", 54, alignment="MiddleLeft")], id="NextCoins")], id="btnNext", active=False),
  ui("btn_x2coin", [at([0.5, 0], [440, 160], [0, 300]), image("art/ui/button_sun.svg", 48), button(GPM, "GamePlayManager", "X2COin")], [
    ui("Video", [at([0, 0.5], [110, 110], [20, 9], [0, 0.5]), image("art/ui/icon_video.svg", raycastTarget=False)]),
    ui("Label", [rt([0,0],[1,1],[0.5,0.5],[-130,0],[-5,9]), outlined("x2", 58)]),
    ui("Coin", [at([1, 0.5], [64, 64], [-150, 9]), image("art/ui/coin.svg", raycastTarget=False)]),
    ui("Reward", [at([1, 0.5], [120, 80], [-60, 9]), outlined("+10", 54, alignment="MiddleLeft")], id="DoubleCoins")], id="btn_x2coin", active=False),
  ui("UINextBuilding", [at([0.5, 0], [720, 120], [0, 480]), image("art/ui/panel.svg", 32, raycastTarget=False)], [
    ui("Text", [rt([0,0],[1,1],[0.5,0.5],[-40,-20],[0,0]), text("Coins build your island!", 48)])], id="UINextBuilding", active=False),
  # The win's own moment, in the bottom band so the picture's payoff stays clear.
  ui("WinMoment", [fill(), {"type": "WinMoment", "banner": {"ref": "LevelComplete"}, "nextCoins": {"ref": "NextCoins"},
      "doubleCoins": {"ref": "DoubleCoins"}}], [
    ui("LevelComplete", [at([0.5, 0], [760, 170], [0, 260]), image("art/ui/button_sun.svg", 48, raycastTarget=False)], [
      ui("Text", [rt([0,0],[1,1],[0.5,0.5],[-40,-20],[0,8]), outlined("Level complete!", 72)])], id="LevelComplete", active=False)]),
]
modes = []
# One line per mode, true of every level of it (Search and Xray share the glass line).
for i, msg in enumerate(["Draw one line through every dot", "Rub out the right part", "Steer the glass to see what hides", "Press and drag the right thing"]):
    modes.append(ui("ModePanel%d" % i, [at([0.5, 1], [680, 80], [0, -362]), image("art/ui/panel.svg", 32, raycastTarget=False)], [
        ui("Text", [rt([0,0],[1,1],[0.5,0.5],[-40,-10],[0,0]), text(msg, 40)])], id="mode%d" % i, active=False))
tuts = [
  bubble("tutorial_lv1", "Draw ONE line through all the dots. Stay inside!", (0, 430), hand=([0.5, 0.5], [40, -120])),
  bubble("tutorial_lv2", "Stuck? The bulb shows you the way - free this time!", (0, 280), hand=([0, 0], [150, 250]), overlay=True),
  bubble("tutorial_lv3", "Press the thing and drag it where it belongs. Here is a free hint!", (0, 430)),
  bubble("tutorial_lv7", "Rub out whatever is in the way. Pick carefully!", (0, 430)),
  bubble("tutorial_lv11", "New puzzles ahead - read the quest twice!", (0, 430)),
  bubble("tutorial_lv16", "You are a natural. Keep going!", (0, 430)),
  # Under the island button it points at, clear of the quest and of the level's picture below.
  ui("tutbuilding", [fill()], [
    ui("Bubble", [at([1, 1], [560, 150], [-40, -420], [1, 1]), image("art/ui/panel.svg", 32, raycastTarget=False)], [
      ui("Text", [rt([0,0],[1,1],[0.5,0.5],[-50,-24],[0,0]), text("Spend your coins on the island!", 46, wrap=True)])]),
    ui("Hand", [at([1, 1], [180, 180], [-110, -230]), image("art/ui/hand.svg", raycastTarget=False)])], id="tutbuilding", active=False),
  # The first X-ray level: the glass sees through covers.
  ui("XrayTip", [fill(), {"type": "FirstTimeTip", "mode": "Xray", "key": "FirstTutXray", "bubble": {"ref": "XrayTipBubble"}}], [
    # Left of where the glass waits (lower right), so the tip never hides the glass it explains.
    ui("Bubble", [at([0.5, 0], [640, 230], [-150, 450]), image("art/ui/panel.svg", 32, raycastTarget=False)], [
      ui("Text", [rt([0,0],[1,1],[0.5,0.5],[-60,-30],[0,0]), text("X-ray glass: slide it over things to see inside!", 50, wrap=True)])],
      id="XrayTipBubble")]),
]
EMOJI = ["tym", "socool", "moaz", "think", "cry", "haha", "angry", "woaw", "smirked", "sidesmile", "blink", "like"]
def popup(name, title, body_children, btn_label, method, btn_name, active=False):
    return ui(name, [fill()], [
        ui("Dim", [rt([0,0],[1,1],[0.5,0.5],[4000,4000],[0,0]), image("art/ui/overlay.svg")]),
        ui("Content", [at([0.5, 0.5], [860, 800], [0, 60]), image("art/ui/panel.svg", 32)], [
            ui("Title", [at([0.5, 1], [760, 120], [0, -40], [0.5, 1]), text(title, 70)])] + body_children + [
            ui(btn_name, [at([0.5, 0], [440, 160], [0, 40], [0.5, 0]), image("art/ui/button_leaf.svg", 48), button(GPM, "GamePlayManager", method)], [
                ui("Label", [rt([0,0],[1,1],[0.5,0.5],[0,0],[0,9]), outlined(btn_label, 60)])])], id=name + "Content")],
        id=name, active=active)
popups = [
  popup("popupCompleteChapter", "CHAPTER DONE!", [
      ui("Avatar", [at([0.5, 0.5], [400, 315], [0, 70]), image("art/ui/logo.svg", raycastTarget=False)], id="avatarChapter"),
      ui("ChapterName", [at([0.5, 0.5], [760, 90], [0, -135]), outlined("HUMAN", 64)], id="textChapter")],
      "CONTINUE", "ClickButtonCompleteChapter", "btnCompleteChapter"),
  popup("popupUnlockChapter", "NEW CHAPTER", [
      ui("Text", [at([0.5, 0.5], [760, 200], [0, 40]), text("A new chapter is waiting for you on the menu.", 50, wrap=True)])],
      "LATER", "CLickButtonLaterChapter", "btnLaterChapter"),
  # The rate popup opens on a win: it sits in the bottom band, over a light dim, so the ending stays in view.
  ui("popupRate", [fill()], [
      ui("Dim", [rt([0,0],[1,1],[0.5,0.5],[4000,4000],[0,0]), image("art/ui/overlay.svg", color="#FFFFFF66")]),
      ui("Content", [at([0.5, 0], [880, 600], [0, 410]), image("art/ui/panel.svg", 32)], [
          ui("Rate", [fill()], [
              ui("Title", [at([0.5, 1], [800, 120], [0, -50], [0.5, 1]), text("Enjoying Puzzle Isle?", 62)]),
              ui("Stars", [at([0.5, 0.5], [800, 150], [0, -10])], [
                  ui("Star%d" % (i + 1), [at([0.5, 0.5], [140, 140], [(i - 2) * 150, 0]), image("art/ui/star_off.svg"),
                      button(GPM, "GamePlayManager", "Rate_Star", i + 1)], id="star%d" % (i + 1)) for i in range(5)]),
              ui("Later", [at([0.5, 0], [360, 130], [0, 40], [0.5, 0]), image("art/ui/button_coral.svg", 48), button(GPM, "GamePlayManager", "ClosePopRate")], [
                  ui("Label", [rt([0,0],[1,1],[0.5,0.5],[0,0],[0,9]), outlined("LATER", 54)])])], id="Rate"),
          ui("Rate_success", [fill()], [
              ui("Thanks", [rt([0,0],[1,1],[0.5,0.5],[-80,-80],[0,0]), text("Thank you! Every star helps the island grow.", 60, wrap=True)])],
              id="Rate_success", active=False)], id="popupRateContent")], id="popupRate", active=False),
  ui("commingSoon", [at([0.5, 0.5], [900, 260], [0, 200]), image("art/ui/panel.svg", 32)], [
      ui("Text", [rt([0,0],[1,1],[0.5,0.5],[-60,-30],[0,0]), text("You solved them all! New levels are coming soon.", 52, wrap=True)])],
      id="commingSoon", active=False),
  # The quit popup: opened by the settings panel's quit button and by the window's close button.
  ui("popupQuit", [fill()], [
      ui("Dim", [rt([0,0],[1,1],[0.5,0.5],[4000,4000],[0,0]), image("art/ui/overlay.svg")]),
      ui("Content", [at([0.5, 0.5], [860, 620], [0, 60]), image("art/ui/panel.svg", 32)], [
          ui("Icon", [at([0.5, 1], [150, 150], [0, 75], [0.5, 1]), image("art/ui/icon_quit.svg", raycastTarget=False)]),
          ui("Title", [at([0.5, 1], [760, 110], [0, -90], [0.5, 1]), text("Leave the island?", 66)]),
          ui("Text", [at([0.5, 0.5], [740, 150], [0, 30]), text("Your coins and levels are saved.", 48, wrap=True)]),
          ui("btnQuitNo", [at([0.5, 0], [340, 140], [-185, 60], [0.5, 0]), image("art/ui/button_leaf.svg", 48),
              button(GPM, "GamePlayManager", "ClosePopupQuit")], [
              ui("Label", [rt([0,0],[1,1],[0.5,0.5],[0,0],[0,8]), outlined("STAY", 56)])]),
          ui("btnQuitYes", [at([0.5, 0], [340, 140], [185, 60], [0.5, 0]), image("art/ui/button_coral.svg", 48),
              button(GPM, "GamePlayManager", "QuitGame")], [
              ui("Label", [rt([0,0],[1,1],[0.5,0.5],[0,0],[0,8]), outlined("QUIT", 56)])])], id="popupQuitContent")],
      id="popupQuit", active=False),
  ui("transitionNext", [rt([0,0],[1,1],[0.5,0.5],[400,400],[0,0]), {"type": "Image", "color": "#8FD3FF"}], id="transitionNext", active=False),
]
settings = ui("SettingPanel", [at([1, 0], [170, 820], [-115, 640]), {"type": "Animator", "controller": "anim/settings.json"}], [
  ui("Column", [fill()], [
    ui("Back", [fill(), image("art/ui/panel.svg", 32, raycastTarget=False)]),
    roundButton("btnMusic", "art/ui/icon_music.svg", "ButtonMusic", [0, 320]),
    roundButton("btnSound", "art/ui/icon_sound.svg", "ButtonSound", [0, 160]),
    roundButton("btnVibrate", "art/ui/icon_vibration.svg", "ButtonVibrate", [0, 0]),
    roundButton("btnMenu", "art/ui/icon_menu.svg", "ClickButtonMenu", [0, -160]),
    roundButton("btnQuit", "art/ui/icon_quit.svg", "OpenPopupQuit", [0, -320])])], id="SettingPanel")
# The developer panel: the level jump and the frame rate, shown once unlocked.
def field(name, placeholder, ident):
    return ui(name, [at([0, 0.5], [200, 96], [0, 0], [0, 0.5]), image("art/ui/input_box.svg", 24),
        {"type": "InputField", "textComponent": {"ref": ident + "Text"}, "placeholder": {"ref": ident + "Hint"},
         "characterLimit": 6, "contentType": "IntegerNumber"}], [
        ui("Text", [rt([0,0],[1,1],[0.5,0.5],[-30,-10],[0,0]), text("", 46)], id=ident + "Text"),
        ui("Hint", [rt([0,0],[1,1],[0.5,0.5],[-30,-10],[0,0]), text(placeholder, 40, color="#9AA5B1")], id=ident + "Hint")], id=ident)
dev = ui("DevMode", [at([0, 1], [560, 300], [30, -440], [0, 1]), image("art/ui/panel.svg", 32)], [
  ui("Title", [at([0, 1], [300, 60], [30, -18], [0, 1]), text("DEVELOPER", 40, alignment="MiddleLeft")]),
  ui("JumpRow", [at([0, 1], [520, 96], [24, -90], [0, 1])], [
    field("inputLevel", "level", "inputLevel"),
    ui("btnHackGo", [at([0, 0.5], [96, 96], [214, 0], [0, 0.5]), image("art/ui/icon_go.svg"), button(GPM, "GamePlayManager", "Hacklevel")]),
    ui("JumpLabel", [at([0, 0.5], [200, 60], [322, 0], [0, 0.5]), text("jump", 36, alignment="MiddleLeft")])]),
  ui("HackRow", [at([0, 1], [520, 96], [24, -196], [0, 1]), {"type": "Hack_LV", "txt": {"ref": "inputHack"}}], [
    field("inputHack", "main", "inputHack"),
    ui("btnHackLv", [at([0, 0.5], [96, 96], [214, 0], [0, 0.5]), image("art/ui/icon_go.svg"),
        {"type": "Button", "onClick": [{"target": {"ref": "HackRow"}, "component": "Hack_LV", "method": "btn"}]}]),
    ui("btnNext1lv", [at([0, 0.5], [180, 96], [322, 0], [0, 0.5]), image("art/ui/button_plum.svg", 40),
        {"type": "Button", "onClick": [{"target": {"ref": "HackRow"}, "component": "Hack_LV", "method": "Next1lv"}]}], [
        ui("Label", [rt([0,0],[1,1],[0.5,0.5],[0,0],[0,6]), outlined("+1", 44)])])], id="HackRow")], id="DevMode", active=False)
# The frame-rate label: shown with the developer panel, or for the harness with --fps.
fps = ui("FpsLabel", [at([0, 0], [300, 50], [40, 330], [0, 0]), outlined("FPS: --", 34, alignment="MiddleLeft"),
  {"type": "ShowFps", "textFPS": {"ref": "FpsLabel"}}], id="FpsLabel", active=False)

gpm = {"type": "GamePlayManager", "parentLevel": {"ref": "Level"}, "fxWin": {"ref": "fxWin"}, "iconSuccess": {"ref": "iconSuccess"},
       "modeDraw_Line": {"ref": "DrawLine"}, "modeDelete_onMouseEvent": {"ref": "DeleteArea"}, "modeDelete_Erase": {"ref": "Eraser"},
       "modeSearch_Glass": {"ref": "SearchGlass"}, "modeXray_Glass": {"ref": "XrayGlass"},
       "listUIMode": [{"ref": "mode%d" % i} for i in range(4)], "DevMode": {"ref": "DevMode"},
       "hintObject": "prefabs/HintPoint", "modeDrag_Tut": {"ref": "DragHand"},
       "commingSoon": {"ref": "commingSoon"}, "transitionNext": {"ref": "transitionNext"},
       "fx_emoji": {"ref": "fx_emoji"}, "listMaterialEmoji": ["art/emoji/%s.svg" % e for e in EMOJI],
       "popupCompleteChapter": {"ref": "popupCompleteChapter"}, "contentPopupCompleteChapter": {"ref": "popupCompleteChapterContent"},
       "listAvatarChapter": ["art/ui/logo.svg"] * 4, "avatarChapter": {"ref": "avatarChapter"}, "textChapter": {"ref": "textChapter"},
       "popupRate": {"ref": "popupRate"}, "contentPopRate": {"ref": "popupRateContent"},
       "_Star": [{"ref": "star%d" % (i + 1)} for i in range(5)], "starOn": "art/ui/star_on.svg", "starOff": "art/ui/star_off.svg",
       "Rate": {"ref": "Rate"}, "Rate_success": {"ref": "Rate_success"},
       "popupUnlockChapter": {"ref": "popupUnlockChapter"}, "contentPopupUnlockChapter": {"ref": "popupUnlockChapterContent"},
       "popupQuit": {"ref": "popupQuit"}, "contentPopQuit": {"ref": "popupQuitContent"}, "pn_building": {"ref": "pn_building"},
       "music": {"ref": "btnMusic"}, "sound": {"ref": "btnSound"}, "vibrate": {"ref": "btnVibrate"},
       "musicOn": "art/ui/icon_music.svg", "musicOff": "art/ui/icon_music_off.svg",
       "soundOn": "art/ui/icon_sound.svg", "soundOff": "art/ui/icon_sound_off.svg",
       "vibrateOn": "art/ui/icon_vibration.svg", "vibrateOff": "art/ui/icon_vibration_off.svg",
       "settingAnimator": {"ref": "SettingPanel"}, "settingOn": "SettingsOn", "settingOff": "SettingsOff",
       "input": {"ref": "inputLevel"}, "fpsLabel": {"ref": "FpsLabel"}}
for k in ["textLevel", "textQuest", "txt_coin"]: gpm[k] = {"ref": k}
for k in ["barcoin", "btnBuilding", "UI_Building", "UI_NoBuilding", "btnHint", "btnNext", "btn_x2coin", "UINextBuilding",
          "tutorial_lv1", "tutorial_lv2", "tutorial_lv3", "tutorial_lv7", "tutorial_lv11", "tutorial_lv16", "tutbuilding"]:
    gpm[k] = {"ref": k}
objs = [
  {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 10, "backgroundColor": "#8FD3FF"},
      {"type": "PlayfieldFit", "minWidth": 11.25, "minHalfHeight": 10}]},
  {"name": "GamePlay", "id": GPM, "components": [gpm, {"type": "EscapeManager"}, {"type": "UILogin7Day"}]},
  {"name": "Level", "id": "Level"},
  {"name": "iconSuccess", "id": "iconSuccess", "active": False, "components": [sprite("art/ui/success.svg", 20)]},
  {"name": "fxWin", "id": "fxWin", "active": False, "position": [0, 2], "components": [{"type": "ParticleSystem", "playOnAwake": True,
      "duration": 0.5, "burstCount": 60, "rate": 0, "lifetime": [0.8, 1.6], "speed": [3, 8], "startSize": [0.3, 0.6], "endSizeFactor": 0.3,
      "startColor": "#FFFFFFFF", "endColor": "#FFC83D00", "gravity": 6, "spreadAngle": 360, "shapeRadius": 0.5,
      "sprite": "art/ui/star_particle.svg", "sortingOrder": 30}]},
  {"name": "DrawLine", "id": "DrawLine", "active": False, "components": [{"type": "DrawLine", "offset": [0.35, 0.35],
      "smoothMouse": 0.55, "linePrefab": "prefabs/Line", "Pen": {"ref": "Pen"}, "drawSound": {"ref": "DrawSound"}}], "children": [
    {"name": "DrawSound", "id": "DrawSound", "components": [{"type": "AudioSource", "clip": "audio/draw_start.wav", "volume": 0.7}]},
    {"name": "Pen", "id": "Pen", "active": False, "components": [sprite("art/ui/pen.svg", 8)]}]},
  {"name": "fx_emoji", "id": "fx_emoji", "active": False, "position": [2.2, 3.5], "components": [{"type": "ParticleSystem",
      "playOnAwake": False, "duration": 0.2, "burstCount": 1, "rate": 0, "lifetime": [1.8, 1.8], "speed": [0.5, 0.5],
      "startSize": [1.8, 1.8], "endSizeFactor": 1.15, "startColor": "#FFFFFFFF", "endColor": "#FFFFFF00", "gravity": 0,
      "spreadAngle": 0, "shapeRadius": 0, "sprite": "art/emoji/haha.svg", "sortingOrder": 25}]},
  {"name": "DragHand", "id": "DragHand", "active": False, "components": [sprite("art/ui/hand.svg", 40)]},
  {"name": "DeleteArea", "id": "DeleteArea", "active": False, "components": [{"type": "PointerDownArea",
      "onPointerDown": [{"target": {"ref": "Eraser"}, "component": "Eraser", "method": "EventOnMouseDown"}]}]},
  {"name": "Eraser", "id": "Eraser", "active": False, "components": [{"type": "Eraser", "offset": [0, 0], "smoothMouse": 0.5,
      "erSize": 40, "eraserRender": {"ref": "EraserPicture"}}], "children": [
    {"name": "EraserPicture", "id": "EraserPicture", "components": [sprite("art/ui/eraser.svg", 9, enabled=False)]}]},
  # The answer to a wrong line, erase or drop: a "nope" and a red after-image of a failed stroke.
  {"name": "WrongMove", "id": "WrongMove", "components": [{"type": "WrongMove", "nopeSound": {"ref": "NopeSound"},
      "afterImage": {"ref": "FailedLine"}, "fadeSeconds": 0.7, "failColor": "#FF5A4EE6", "flashSeconds": 0.45}], "children": [
    {"name": "NopeSound", "id": "NopeSound", "components": [{"type": "AudioSource", "clip": "audio/nope.wav", "volume": 0.8}]},
    {"name": "FailedLine", "id": "FailedLine", "active": False, "components": [{"type": "LineRenderer",
        "positions": [[0, 0], [0, 0]], "width": 0.3, "color": "#FF5A4EE6", "sortingOrder": 5}]}]},
  {"template": "prefabs/SearchGlass", "name": "SearchGlass", "id": "SearchGlass", "active": False},
  {"template": "prefabs/XrayGlass", "name": "XrayGlass", "id": "XrayGlass", "active": False},
  # Everything the player reads or presses sits in the safe area, the popups too: their dim layers
  # reach past it to the screen's edges. The island panel keeps its own safe area over its sea.
  ui("UI", [{"type": "Canvas"}, {"type": "RectTransform"}, {"type": "InterfaceFit"}, safe_area("SafeArea")], [
    ui("SafeArea", [fill()], top + modes + tuts + bottom + [settings, dev, fps] + popups, id="SafeArea")] + [
    # The island-building panel, opened by the building button.
    {"template": "prefabs/IslandPanel", "name": "Pn_Building", "id": "pn_building", "active": False},
    # The coin flight: five stars gather on the screen, fly to the coin and pay as they land.
    ui("CoinFlight", [fill(), {"type": "DiamondEffect", "end": {"ref": "CoinIcon"}}]),
    # Over everything while the level's pictures are drawn on the scene's first frames.
    loading_cover()]),
]
save(os.path.join(ROOT, "content/scenes/GamePlay.json"), objs)
