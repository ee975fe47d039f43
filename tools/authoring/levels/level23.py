# Level 23 (Drag): "Get past the grumpy dragon". The bunting and the party hat say it: it is the
# dragon's birthday and nobody came. The cake beats him, not the sword.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/dragon/"
manager = drag_manager("Get past the grumpy dragon")
children = [
    background(A + "background.svg"),
    obj("first", id="first", children=[
        pic("knight", A + "knight_scared.svg", (-3.0, -0.9), 2),
        pic("dragon", A + "dragon_grumpy.svg", (2.1, -0.2), 2),
    ]),
    obj("success", id="success", active=False, children=[
        pic("knight", A + "knight_party.svg", (-3.0, -0.9), 2),
        pic("dragon", A + "dragon_happy.svg", (2.1, -0.2), 2),
        pic("cake", A + "cake_out.svg", (2.1, -1.1), 4),
    ]),
    obj("cake", (-3.4, -4.1), [sprite(A + "cake.svg", 6), {"type": "ItemDrag"}], id="itemDrag"),
    obj("posSuccessDrag", (2.1, -1.1), id="posSuccessDrag"),
    obj("iconSuccess", (-0.6, 2.4), id="iconSuccess"),
]
solution = stroke([(-3.4, -4.1), (-0.5, -2.6), (2.1, -1.1)], hold=30)
mistake = stroke([(-3.4, -4.1), (-3.0, -1.0)], hold=30)
save_level("Levels/Level23", "Level23", manager, children, solution, mistake)
