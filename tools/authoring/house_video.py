# Writes content/prefabs/HouseVideo.json: the house rewarded video's full-screen overlay.
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import *
A = "art/ads/"
root = ui("HouseVideo", [
    {"type": "Canvas", "sortingOrder": 1000},
    {"type": "RectTransform"},
    {"type": "HouseVideoPlayer", "textCountdown": {"ref": "countdown"}, "progressFill": {"ref": "progressFill"},
     "sun": {"ref": "sun"}, "boat": {"ref": "boat"}, "coins": {"ref": "coins"}, "title": {"ref": "title"}}], [
  # The sky takes every press that is not the close button's, so nothing below reacts.
  ui("VideoSky", [fill(), {"type": "Image", "color": "#FFD9A8"}]),
  ui("VideoSun", [at([0.5, 0.5], [320, 320], [250, 330]), image(A + "sun.svg", raycastTarget=False)], id="sun"),
  ui("VideoSea", [rt([0, 0], [1, 0], [0.5, 0], [0, 820], [0, 0]), image(A + "sea.svg", raycastTarget=False)]),
  ui("VideoIsland", [at([0.5, 0], [640, 480], [120, 600]), image(A + "island.svg", raycastTarget=False)]),
  ui("VideoCoins", [at([0.5, 0], [360, 200], [120, 1120]), image(A + "coins.svg", raycastTarget=False)], id="coins"),
  ui("VideoBoat", [at([0.5, 0], [300, 260], [-260, 470]), image(A + "boat.svg", raycastTarget=False)], id="boat"),
  ui("VideoTitle", [at([0.5, 1], [1000, 200], [0, -420]), outlined("Build your own island!", 88)], id="title"),
  ui("VideoAdLabel", [at([0, 1], [220, 70], [150, -190]), {"type": "Image", "color": "#2B2340B0", "cornerRadius": 30, "raycastTarget": False}], [
    ui("VideoAdText", [fill(), text("AD", 44, "#FFFFFF")])]),
  ui("VideoCountdownPill", [at([0.5, 1], [520, 110], [0, -190]), {"type": "Image", "color": "#2B2340D0", "cornerRadius": 55, "raycastTarget": False}], [
    ui("VideoCountdown", [fill(), text("Reward in 5", 56, "#FFFFFF")], id="countdown")]),
  ui("VideoProgressFrame", [at([0.5, 0], [820, 48], [0, 150]), image("art/ui/progress_frame.svg", 24, raycastTarget=False)], [
    ui("VideoProgressFill", [fill(), image("art/ui/progress_fill.svg", fillMethod="Horizontal", fillAmount=0, raycastTarget=False)], id="progressFill")]),
  ui("btnCloseVideo", [at([1, 1], [130, 130], [-120, -190]), image(A + "close.svg"), button("houseVideo", "HouseVideoPlayer", "CloseVideo")]),
], id="houseVideo")
save(os.path.join(ROOT, "content/prefabs/HouseVideo.json"), [root])
