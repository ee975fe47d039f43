# Level 26 (Draw): "The wolf can't howl tonight". There is no moon: draw it, a crescent, along
# the faint dots, and the wolf howls happily. A plain line from tip to tip misses the bulge.
import os, sys, math; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/moon/"
# The crescent: outer arc of radius 2 round (-1, 2) from 60 to 300 degrees, inner arc back through (-1.6, 2).
def outer(a): return (round(-1 + 2 * math.cos(math.radians(a)), 2), round(2 + 2 * math.sin(math.radians(a)), 2))
CP = [outer(60), outer(120), outer(180), outer(240), outer(300), (-1.6, 2.0)]
manager = draw_manager("The wolf can't howl tonight", 1.2)
children = [
    background(A + "background.svg"),
    obj("first", id="first", children=[
        pic("dots", A + "moon_dots.svg", None, 1),
        pic("wolf", A + "wolf_sad.svg", (3.1, -0.05), 2),
    ]),
    obj("success", id="success", active=False, children=[
        pic("moon", A + "moon.svg", None, 1),
        pic("wolf", A + "wolf_howl.svg", (3.1, -0.05), 2),
    ]),
    obj("iconSuccess", (2.6, 3.0), id="iconSuccess"),
] + checkpoints(CP)

def arc(a0, a1, n):
    return [outer(a0 + (a1 - a0) * i / n) for i in range(n + 1)]
# Inner arc: a circle through both tips and (-1.6, 2), centred at (0.1375, 2).
def inner(n):
    c, r = 0.1375, 1.7375
    a0, a1 = math.atan2(0.268 - 2, 0 - c), math.atan2(3.732 - 2, 0 - c)
    a0 = a0 if a0 < 0 else a0 - 2 * math.pi
    a1 = a1 - 2 * math.pi if a1 > 0 else a1
    return [(c + r * math.cos(a0 + (a1 - a0) * i / n), 2 + r * math.sin(a0 + (a1 - a0) * i / n)) for i in range(n + 1)]
solution = stroke(arc(60, 300, 24) + inner(16), step=0.2)
mistake = stroke([outer(60), (0.0, 2.0), outer(300)], step=0.2)
save_level("Levels/Level26", "Level26", manager, children, solution, mistake)
