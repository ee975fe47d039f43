# Writes content/prefabs/HouseVideo.json: the house rewarded video's full-screen overlay.
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *
A = "art/ads/"
root = ui("HouseVideo", [
    {"type": "Canvas", "sortingOrder": 1000},
    {"type": "RectTransform"}, safe_area("videoSafeArea"),
    {"type": "HouseVideoPlayer", "textCountdown": {"ref": "countdown"}, "progressFill": {"ref": "progressFill"},
     "sun": {"ref": "sun"}, "boat": {"ref": "boat"}, "coins": {"ref": "coins"}, "title": {"ref": "title"},
     "topBar": {"ref": "topBar"}, "bottomBar": {"ref": "bottomBar"}}], [
  # The sky takes every press that is not the close button's, so nothing below reacts.
  ui("VideoSky", [fill(), {"type": "Image", "color": "#FFD9A8"}]),
  ui("VideoSun", [at([0.5, 1], [320, 320], [260, -700]), image(A + "sun.svg", raycastTarget=False)], id="sun"),
  ui("VideoSea", [rt([0, 0], [1, 0], [0.5, 0], [0, 820], [0, 0]), image(A + "sea.svg", raycastTarget=False)]),
  ui("VideoIsland", [at([0.5, 0], [640, 480], [120, 600]), image(A + "island.svg", raycastTarget=False)]),
  ui("VideoCoins", [at([0.5, 0], [300, 167], [-190, 960]), image(A + "coins.svg", raycastTarget=False)], id="coins"),
  ui("VideoBoat", [at([0.5, 0], [300, 260], [-260, 470]), image(A + "boat.svg", raycastTarget=False)], id="boat"),
  # The picture fills the screen; the title and the bars sit in the safe area, clear of a notch or
  # gesture bar.
  ui("VideoSafeArea", [fill()], [
  ui("VideoTitle", [at([0.5, 1], [1000, 200], [0, -400]), outlined("Build your own island!", 88)], id="title"),
  ui("VideoTopBar", [rt([0, 1], [1, 1], [0.5, 1], [0, 300], [0, 0])], [
    ui("VideoAdLabel", [at([0, 1], [220, 70], [150, -120]), {"type": "Image", "color": "#2B2340B0", "cornerRadius": 30, "raycastTarget": False}], [
      ui("VideoAdText", [fill(), text("AD", 44, "#FFFFFF")])]),
    ui("VideoCountdownPill", [at([0.5, 1], [520, 110], [0, -120]), {"type": "Image", "color": "#2B2340D0", "cornerRadius": 55, "raycastTarget": False}], [
      ui("VideoCountdown", [fill(), text("Reward in 5", 56, "#FFFFFF")], id="countdown")]),
    ui("btnCloseVideo", [at([1, 1], [130, 130], [-120, -120]), image(A + "close.svg"), button("houseVideo", "HouseVideoPlayer", "CloseVideo")]),
  ], id="topBar"),
  ui("VideoBottomBar", [rt([0, 0], [1, 0], [0.5, 0], [0, 200], [0, 0])], [
    ui("VideoProgressFrame", [at([0.5, 0], [820, 48], [0, 110]), image("art/ui/progress_frame.svg", 24, raycastTarget=False)], [
      ui("VideoProgressFill", [fill(), image("art/ui/progress_fill.svg", fillMethod="Horizontal", fillAmount=0, raycastTarget=False)], id="progressFill")]),
  ], id="bottomBar"),
  ], id="videoSafeArea"),
], id="houseVideo")
save(os.path.join(ROOT, "content/prefabs/HouseVideo.json"), [root])
