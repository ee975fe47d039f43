# Level 34 (Draw): "Finish wrapping the gift". Tie the bow: a figure eight along the dots. The
# tail sticking out says what is inside: the cat pops out, delighted with itself.
import os, sys, math; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/gift/"
def eight(deg): t = math.radians(deg); return (round(2.2 * math.sin(t), 2), round(1.2 + 0.9 * math.sin(2 * t), 2))
CP = [eight(a) for a in (0, 45, 90, 135, 225, 270, 315)]
manager = draw_manager("Finish wrapping the gift", 1.2)
children = [
    background(A + "background.svg"),
    pic("box", A + "box.svg", (0.0, -1.5), 1),
    obj("first", id="first", children=[pic("dots", A + "bow_dots.svg", None, 2)]),
    obj("success", id="success", active=False, children=[
        pic("cat", A + "cat_bow.svg", (0.0, 3.4), 1),
        pic("bow", A + "bow.svg", None, 2),
    ]),
    obj("iconSuccess", (3.4, 3.2), id="iconSuccess"),
] + checkpoints(CP)
solution = stroke([eight(a) for a in range(0, 361, 6)], step=0.2)
mistake = stroke([(round(2.2 * math.cos(math.radians(a)), 2), round(1.2 + 0.9 * math.sin(math.radians(a)), 2))
                  for a in range(0, 361, 8)], step=0.2)
save_level("Levels/Level34", "Level34", manager, children, solution, mistake)
