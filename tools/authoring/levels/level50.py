# Level 50 (Draw): "Sew the giant's button back on". We are tiny next to the giant's shirt: the
# mouse tailor needs the thread through all four holes, a Z from hole to hole.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/button/"
CP = [(-1.0, 0.6), (1.0, 0.6), (-1.0, -1.4), (1.0, -1.4)]
manager = draw_manager("Sew the giant's button back on", 1.5)
children = [
    background(A + "background.svg"),
    obj("first", id="first", children=[
        pic("button", A + "button.svg", (0, 0), 1),
        pic("tailor", "art/levels/mousetrap/mouse_worried.svg", (3.4, -3.0), 3),
    ]),
    obj("success", id="success", active=False, children=[
        pic("shirt", A + "shirt_closed.svg", None, 1),
        pic("button", A + "button.svg", (0, 0), 2),
        pic("thread", A + "thread.svg", None, 3),
        pic("tailor", "art/levels/mousetrap/mouse_happy.svg", (3.4, -3.0), 3),
    ]),
    obj("iconSuccess", (2.8, 2.6), id="iconSuccess"),
] + checkpoints(CP)
solution = stroke(CP, step=0.2)
mistake = stroke([CP[0], CP[1]], step=0.2)
save_level("Levels/Level50", "Level50", manager, children, solution, mistake)
