import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *
islands = 3
data = {"session": 0, "coin": 0, "level_map": 0,
        "Dataunlockitem": [{"item_cur": 0, "unlockitem": [False]*5} for _ in range(islands)]}
data_island = {"list_ISland": [{"list_building": [{"item_sellect": 0, "item": [True, False, False]} for _ in range(5)]} for _ in range(islands)]}
# Coins per win: 5, or 10 with the double-coins video; the reasoning is in content/levels/README.md.
prices = [{"price": [15, 25, 40, 50, 60]}, {"price": [25, 30, 40, 45, 50]}, {"price": [30, 35, 45, 50, 60]}]
# Each chapter's maxLevel is the number of its templates (content/LevelsChapter<Name>/LevelN.json).
def chapter_levels(name):
    d = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "LevelsChapter" + name)
    n = 0
    while os.path.exists(os.path.join(d, f"Level{n + 1}.json")):
        n += 1
    return n
chapters = [{"chapter_Name": name, "level_Unlock": unlock, "maxLevel": chapter_levels(name)}
            for name, unlock in (("Cheating", 10), ("Human", 5), ("Circle", 15), ("Around", 20))]
MAX_LEVEL = int(sys.argv[1]) if len(sys.argv) > 1 else 8
def src(name, clip, **kw):
    d = {"type": "AudioSource", "clip": "audio/" + clip}; d.update(kw)
    return {"name": name, "id": name, "components": [d]}
audio = [src("audioBG", "music_play.ogg", loop=True, playOnAwake=True, volume=1),
         src("audioBGbuilding", "music_building.ogg", loop=True),
         src("audioBuilt", "built.wav"), src("audiofinshbuilding", "building_done.wav"),
         src("audioButton", "button.wav"), src("audioWin", "win.wav"), src("audioOutLevel", "next.wav"),
         src("audioAchieved", "coin.wav"), src("audioNext", "next.wav"), src("audioItems", "item.wav")]
gm = {"type": "GameManager", "maxLevel": MAX_LEVEL, "listChapter": chapters, "data": data,
      "priceBuiling": prices, "data_island": data_island}
for a in audio: gm[a["name"]] = {"ref": a["name"]}
objs = [
  {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 10, "backgroundColor": "#8FD3FF"}]},
  {"name": "GameManager", "components": [gm, {"type": "Database"}, {"type": "TrackerController"},
      {"type": "FacebookEventManager"}, {"type": "RemoteConfigControl"}], "children": audio},
  # Rewarded videos: the house provider's availability ("always", "never", "every:N", "online") and
  # its revenue per impression in US dollars.
  {"name": "AdsManager", "components": [{"type": "AdsManager", "availability": "always", "revenuePerImpression": 0.01}]},
  ui("Splash", [{"type": "Canvas"}, {"type": "RectTransform"}, safe_area("splashSafeArea"),
      {"type": "Splash", "textVersion": {"ref": "version"}, "imageFill": {"ref": "progressFill"}}], [
    ui("Sky", [fill(), {"type": "Image", "color": "#8FD3FF", "raycastTarget": False}]),
   # The sky fills the screen; everything on it stays clear of notches and system bars.
   ui("SplashSafeArea", [fill()], [
    ui("Logo", [at([0.5, 0.5], [800, 630], [0, 260]), image("art/ui/logo.svg", raycastTarget=False)]),
    ui("Title", [at([0.5, 0.5], [1000, 170], [0, -150]), outlined("Puzzle Isle", 140)]),
    ui("Tagline", [at([0.5, 0.5], [1000, 80], [0, -260]), text("one screen, one puzzle", 48)]),
    ui("ProgressFrame", [at([0.5, 0], [700, 60], [0, 330]), image("art/ui/progress_frame.svg", 30, raycastTarget=False)], [
      ui("ProgressFill", [fill(), image("art/ui/progress_fill.svg", fillMethod="Horizontal", fillAmount=0, raycastTarget=False)], id="progressFill")]),
    ui("Version", [at([0.5, 0], [700, 60], [0, 240]), text("VERSION", 40)], id="version"),
  ], id="splashSafeArea")]),
]
save(os.path.join(ROOT, "content/scenes/Boot.json"), objs)
