# Level 39 (Draw): "Fill the hive with honey". The bee's route: every flower of the meadow, in a
# zig-zag, then home. The beeline straight to the hive brings no honey.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/bee/"
CP = [(-3.6, -2.6), (-1.4, -0.9), (-3.4, 1.0), (-0.6, 2.2), (1.6, 0.4), (3.2, 2.6), (3.6, -2.9)]
manager = draw_manager("Fill the hive with honey", 1.2)
children = [
    background(A + "background.svg"),
    obj("first", id="first", children=[
        pic("hive", A + "hive.svg", (3.6, -2.0), 1),
        pic("bee", A + "bee_tired.svg", (-4.2, -3.7), 3),
    ]),
    obj("success", id="success", active=False, children=[
        pic("hive", A + "hive_honey.svg", (3.6, -2.2), 1),
        pic("bee", A + "bee_happy.svg", (2.2, -1.2), 3),
    ]),
    obj("iconSuccess", (0.6, -2.4), id="iconSuccess"),
] + checkpoints(CP)
solution = stroke(CP, step=0.22)
mistake = stroke([CP[0], CP[-1]], step=0.22)
save_level("Levels/Level39", "Level39", manager, children, solution, mistake)
