# Level 40 (Search): "Find the four-leaf clover". One lucky clover in a meadow of three-leaf ones.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/clover/"
CLOVER = (-2.3, -0.35)
manager = {"type": "LevelManager", "mode": "Search", "typeEmoji": "Woaw",
           "textQuest": "Find the four-leaf clover",
           "iconSuccess": ref("iconSuccess"),
           "listObjectItem": [ref("clover")],
           "listObjectRemove": [],
           "Destination": ref("Destination")}
children = [
    pic("background", A + "background.svg", None, 0),
    pic("girl", A + "girl.svg", (-3.6, 3.4), 2),
    search_item("clover", A + "four_leaf.svg", CLOVER, (1.0, 1.0)),
    obj("Destination", (0, -3.5), id="Destination", children=[obj("slot1", (0, 0))]),
    obj("iconSuccess", (0.4, 1.8), id="iconSuccess"),
]
start = (4.1, -5.1)
solution = join(stroke([start] + glass_path([(1.6, -0.6), (1.0, 1.6), (-2.3, -0.2)]), step=0.18, hold=10), "wait 2")
mistake = join(stroke([start] + glass_path([(1.6, -0.6), (1.0, 1.6), (2.4, -2.2)]), step=0.18, hold=10), "wait 2")
save_level("Levels/Level40", "Level40", manager, children, solution, mistake)
