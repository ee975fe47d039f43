# Level 55 (Draw): "String up the party lights". The lights hang in three dips from the house to
# the tree, over the poles; pulled tight in a straight line they miss every dip.
import os, sys, math; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/lights/"
CP = [(-4.2, 2.8), (-2.8, 1.5), (-1.4, 2.8), (0.0, 1.5), (1.4, 2.8), (2.8, 1.5), (4.2, 2.8)]
manager = draw_manager("String up the party lights", 1.0)
children = [
    background(A + "background.svg"),
    obj("first", id="first", children=[
        pic("dots", A + "dots.svg", None, 1),
        pic("guests", A + "guests_dark.svg", (0.0, -1.9), 2),
    ]),
    obj("success", id="success", active=False, children=[
        pic("lights", A + "lights.svg", None, 1),
        pic("guests", A + "guests_party.svg", (0.0, -1.9), 2),
    ]),
    obj("iconSuccess", (0.0, 4.0), id="iconSuccess"),
] + checkpoints(CP)
pts = []
for a, b in zip(CP, CP[1:]):
    for i in range(8):
        t = i / 8
        pts.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * (1 - math.cos(math.pi * t)) / 2))
pts.append(CP[-1])
solution = stroke(pts, step=0.2)
mistake = stroke([CP[0], CP[-1]], step=0.2)
save_level("Levels/Level55", "Level55", manager, children, solution, mistake)
