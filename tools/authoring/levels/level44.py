# Level 44 (Draw): "Put the chain back on the bike". The chain goes round both gears, over the
# top and under the bottom; a straight rod from gear to gear misses the big gear's teeth.
import os, sys, math; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/bike/"
B, RB, SM, RS = (-1.6, -0.6), 1.1, (2.2, -0.6), 0.6
CP = [(-1.6, 0.5), (-2.7, -0.6), (-1.6, -1.7), (2.2, -1.2), (2.8, -0.6), (2.2, 0.0)]
manager = draw_manager("Put the chain back on the bike", 1.0)
children = [
    background(A + "background.svg"),
    obj("first", id="first", children=[
        pic("dots", A + "chain_dots.svg", None, 2),
        pic("kid", A + "kid_sad.svg", (-4.2, -3.5), 3, scale=[1.2, 1.2]),
    ]),
    obj("success", id="success", active=False, children=[
        pic("chain", A + "chain.svg", None, 2),
        pic("kid", A + "kid_happy.svg", (-4.2, -3.5), 3, scale=[1.2, 1.2]),
    ]),
    obj("iconSuccess", (0.4, 2.2), id="iconSuccess"),
] + checkpoints(CP)
pts = [(B[0] + RB * math.cos(math.radians(a)), B[1] + RB * math.sin(math.radians(a))) for a in range(90, 271, 10)]
pts += [(SM[0] + RS * math.cos(math.radians(a)), SM[1] + RS * math.sin(math.radians(a))) for a in range(270, 451, 15)]
pts.append((B[0], B[1] + RB))
solution = stroke(pts, step=0.2)
mistake = stroke([(-2.7, -0.6), (2.8, -0.6)], step=0.2)
save_level("Levels/Level44", "Level44", manager, children, solution, mistake)
