# Level 38 (Drag): "Help the chick cross the stream". One stepping stone is missing; the turtle
# sunbathing on the bank fills the gap, and the chick hops across to its mother.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/stream/"
GAP = (0.0, -0.6)
manager = drag_manager("Help the chick cross the stream", hide_item=False)
children = [
    background(A + "background.svg"),
    pic("hen", "art/levels/eggs/hen.svg", (0.9, 2.9), 2),
    obj("first", id="first", children=[pic("chick", A + "chick_worried.svg", (-0.3, -3.4), 3)]),
    obj("success", id="success", active=False, children=[pic("chick", A + "chick_happy.svg", (-1.3, 2.5), 3)]),
    obj("turtle", (3.4, -3.5), [sprite(A + "turtle.svg", 6), {"type": "ItemDrag"}], id="itemDrag"),
    obj("posSuccessDrag", GAP, id="posSuccessDrag"),
    obj("iconSuccess", (3.0, 0.6), id="iconSuccess"),
]
solution = stroke([(3.4, -3.5), (1.8, -2.0), GAP], hold=30)
mistake = stroke([(3.4, -3.5), (-2.2, -3.4)], hold=30)
save_level("Levels/Level38", "Level38", manager, children, solution, mistake)
