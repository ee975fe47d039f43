# Level 60 (Drag): "Every castle needs a king". The sandcastle is finished but empty; the crown
# is not for the tallest tower but for the little crab at the gate.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/sandcastle/"
CRAB = (0.3, -2.3)
HEAD = (0.3, -0.95)
manager = drag_manager("Every castle needs a king", hide_item=False)
children = [
    background(A + "background.svg"),
    pic("castle", A + "castle.svg", (0.0, 1.0), 1),
    obj("first", id="first", children=[pic("crab", A + "crab.svg", CRAB, 3)]),
    obj("success", id="success", active=False, children=[
        pic("crab", A + "crab_king.svg", CRAB, 3),
        pic("fanfare", A + "fanfare.svg", (0.0, 4.2), 3),
    ]),
    obj("crown", (-3.8, -3.2), [sprite(A + "crown.svg", 6), {"type": "ItemDrag"}], id="itemDrag"),
    obj("posSuccessDrag", HEAD, id="posSuccessDrag"),
    obj("iconSuccess", (3.4, 0.4), id="iconSuccess"),
]
solution = stroke([(-3.8, -3.2), (-1.8, -2.0), HEAD], hold=30)
mistake = stroke([(-3.8, -3.2), (-2.0, 0.5), (0.0, 3.0)], hold=30)
save_level("Levels/Level60", "Level60", manager, children, solution, mistake)
