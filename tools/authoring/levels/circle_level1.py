# Circle 1 (Draw): "Grandma's bike lost a wheel". The dots ring the empty fork: go all the way
# round and back to the top and she pedals off, scarf flying. A straight spoke down the middle
# misses both sides of the wheel.
import math
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "circle_bike"
C, R = (-2.0, -1.6), 1.6
CP = [(round(C[0] + R * math.cos(math.radians(a)), 2), round(C[1] + R * math.sin(math.radians(a)), 2))
      for a in (90, 45, 0, -45, -90, -135, 180, 135, 120)]
bg = Background(top="#FFE3B3", floor=STONE, floor_y=-3.4)
bg.circle(3.8, 5.0, 0.8, SUN, line=False)
B = bg.save(F, "background.svg")
def bike(full, mood):
    p = Pic(8.0, 6.0, 1.0)
    if full:
        p.circle(-2.0, -1.6, R, "none", extra='stroke-width="14"').line((-2.0, -0.1), (-2.0, -3.1), width=4).line((-3.5, -1.6), (-0.5, -1.6), width=4)
    else:
        p.dots(CP[:-1], r=0.12, fill=ROSE).circle(-2.0, -1.6, R, "none", extra='opacity="0.25" stroke-dasharray="18 20"')
    p.circle(2.0, -1.6, R, "none", extra='stroke-width="14"').line((2.0, -0.1), (2.0, -3.1), width=4).line((0.5, -1.6), (3.5, -1.6), width=4)
    p.poly([(-2.0, -1.6), (0.0, -1.6), (1.2, 0.4), (-1.0, 0.4)], width=10, color=CORAL)
    p.line((0.0, -1.6), (-1.2, 0.8), width=10, color=CORAL).line((2.0, -1.6), (1.4, 1.0), width=10, color=CORAL)
    p.rect(-1.2, 0.9, 0.9, 0.25, INK, r=0.1).line((1.1, 1.1), (1.8, 1.1), width=10)
    p.body(-0.9, 1.7, 1.4, 1.2, PLUM).face(-0.8, 2.6, 0.55, mood=mood)
    p.circle(-0.8, 3.15, 0.32, "#E6E9EE")
    if full:
        p.path([("M", -0.5, 2.1), ("Q", -1.8, 2.5, -2.8, 2.0)], width=16, color=SUN)
    return p
B1 = bike(False, "worried").save(F, "bike_broken.svg")
B2 = bike(True, "grin").save(F, "bike_fixed.svg")
manager = draw_manager("Grandma's bike lost a wheel", 1.2, emoji="Like")
children = [
    background(B),
    obj("first", id="first", children=[pic("bike", B1, (0, 0), 1)]),
    obj("success", id="success", active=False, children=[pic("bike", B2, (0, 0), 1)]),
    obj("iconSuccess", (3.0, 2.8), id="iconSuccess"),
] + checkpoints(CP)
solution = stroke(CP, step=0.2)
mistake = stroke([CP[0], CP[4]], step=0.2)
save_level("LevelsChapterCircle/Level1", "Level1", manager, children, solution, mistake)
