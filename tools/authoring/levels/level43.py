# Level 43 (Drag): "Get the cat off the laptop". No pushing: put the empty box on the desk and
# the cat moves into it by itself.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/laptop/"
SPOT = (2.0, 2.05)
manager = drag_manager("Get the cat off the laptop")
children = [
    background(A + "background.svg"),
    pic("laptop", A + "laptop.svg", (-1.6, 2.4), 1),
    obj("first", id="first", children=[
        pic("cat", A + "cat_laptop.svg", (-1.3, 2.2), 2),
        pic("man", A + "man_sigh.svg", (4.0, -1.3), 2),
    ]),
    obj("success", id="success", active=False, children=[
        pic("cat", A + "cat_box.svg", (SPOT[0], 2.6), 2),
        pic("man", A + "man_type.svg", (4.0, -1.3), 2),
    ]),
    obj("box", (0.2, -2.6), [sprite(A + "box.svg", 6), {"type": "ItemDrag"}], id="itemDrag"),
    obj("posSuccessDrag", SPOT, id="posSuccessDrag"),
    obj("iconSuccess", (-3.4, -0.6), id="iconSuccess"),
]
solution = stroke([(0.2, -2.6), (1.4, -0.4), SPOT], hold=30)
mistake = stroke([(0.2, -2.6), (-1.3, 2.0)], hold=30)
save_level("Levels/Level43", "Level43", manager, children, solution, mistake)
