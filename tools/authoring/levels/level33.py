# Level 33 (Drag): "Help the kid see the parade". The tallest one in the crowd is a giraffe:
# the kid watches from the top of its head.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/parade/"
TOP = (0.0, 3.95)
manager = drag_manager("Help the kid see the parade")
children = [
    background(A + "background.svg"),
    pic("float", A + "float.svg", (-2.6, 2.6), 1),
    pic("crowd", A + "crowd.svg", (0.0, -0.6), 4),
    obj("first", id="first", children=[pic("giraffe", A + "giraffe.svg", (0.0, -0.5), 3)]),
    obj("success", id="success", active=False, children=[
        pic("giraffe", A + "giraffe_happy.svg", (0.0, -0.5), 3),
        pic("kid", A + "kid_cheer.svg", TOP, 5),
    ]),
    obj("kid", (-3.8, -3.0), [sprite(A + "kid_sad.svg", 6), {"type": "ItemDrag"}], id="itemDrag"),
    obj("posSuccessDrag", TOP, id="posSuccessDrag"),
    obj("iconSuccess", (3.0, 3.2), id="iconSuccess"),
]
solution = stroke([(-3.8, -3.0), (-1.5, 1.0), TOP], hold=30)
mistake = stroke([(-3.8, -3.0), (3.2, -2.6)], hold=30)
save_level("Levels/Level33", "Level33", manager, children, solution, mistake)
