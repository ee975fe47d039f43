# Level 30 (Draw): "Stitch up the teddy bear". Lace big stitches across the torn shoulder, from
# side to side along the dots; one straight seam down the tear misses every stitch hole.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/teddy/"
CP = [(0.45, 0.1), (2.45, -0.45), (0.45, -1.0), (2.45, -1.55), (0.45, -2.1)]
manager = draw_manager("Stitch up the teddy bear", 1.2)
children = [
    background(A + "background.svg"),
    obj("first", id="first", children=[
        pic("teddy", A + "teddy_torn.svg", (-0.4, -0.3), 1),
        pic("arm", A + "arm.svg", (2.2, -1.3), 2),
        pic("dots", A + "stitch_dots.svg", None, 3),
    ]),
    obj("success", id="success", active=False, children=[
        pic("teddy", A + "teddy_happy.svg", (-0.4, -0.3), 1),
    ]),
    obj("iconSuccess", (2.9, 2.6), id="iconSuccess"),
] + checkpoints(CP)
solution = stroke(CP, step=0.2)
mistake = stroke([(1.45, 0.1), (1.45, -2.1)], step=0.2)
save_level("Levels/Level30", "Level30", manager, children, solution, mistake)
