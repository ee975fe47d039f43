# Level 57 (Search): "Find the three missing donuts". One peeks from behind the officer's back
# (there are crumbs in his moustache), one is by the dog, one slid under the empty box.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/donuts/"
D1, D2, D3 = (4.15, -0.9), (-4.2, -2.7), (-0.65, 0.95)
manager = {"type": "LevelManager", "mode": "Search", "typeEmoji": "Haha",
           "textQuest": "Find the three missing donuts",
           "iconSuccess": ref("iconSuccess"),
           "listObjectItem": [ref("donut1"), ref("donut2"), ref("donut3")],
           "listObjectRemove": [],
           "Destination": ref("Destination")}
children = [
    pic("background", A + "background.svg", None, 0),
    search_item("donut1", A + "donut.svg", D1, (1.0, 1.0), order=2),
    pic("officer", A + "officer.svg", (2.8, -0.8), 3),
    search_item("donut2", A + "donut.svg", D2, (1.0, 1.0), order=2),
    pic("dog", A + "dog.svg", (-2.6, -2.2), 3),
    search_item("donut3", A + "donut.svg", D3, (1.0, 1.0), order=2),
    pic("box", A + "box.svg", (-2.2, 1.0), 4),
    obj("Destination", (0, -3.8), id="Destination", children=[
        obj("slot1", (-1.5, 0)), obj("slot2", (0, 0)), obj("slot3", (1.5, 0))]),
    obj("iconSuccess", (0.0, 3.2), id="iconSuccess"),
]
start = (4.1, -5.1)
solution = join(stroke([start] + glass_path([D1, D3, D2]), step=0.18, hold=10), "wait 2")
mistake = join(stroke([start] + glass_path([D1, D2, (-4.0, 3.0)]), step=0.18, hold=10), "wait 2")
save_level("Levels/Level57", "Level57", manager, children, solution, mistake)
