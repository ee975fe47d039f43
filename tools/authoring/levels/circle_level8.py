# Circle 8 (Delete): "Help the clown juggle". Three balls go round and round, and one brick.
# Rubbing out a ball changes nothing; rub out the brick and the juggling flows.
import math
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "circle_juggle"
BRICK, BALL = (1.8, 3.2), (-2.2, 2.4)
bg = Background(top="#FFE1E8", floor=CORAL, floor_y=-3.0, band=CREAM)
for x in range(-5, 6, 2):
    bg.poly([(x, 6.0), (x + 1, 6.0), (x + 0.5, 4.6)], fill=SUN if x % 4 == 1 else SEA, width=5)
B = bg.save(F, "background.svg")
def clown(mood):
    p = Pic(4.0, 4.6, 1.0)
    p.body(0, -1.3, 2.6, 1.8, PLUM)
    for sx in (-1, 1):
        p.line((sx * 1.0, -0.9), (sx * 1.8, 0.6), width=18, color=PLUM)
        p.circle(sx * 1.8, 0.7, 0.25, WHITE)
    p.face(0, 0.7, 0.85, skin=WHITE, mood=mood)
    p.circle(0, 0.55, 0.18, CORAL, line=False)
    p.circle(-0.9, 1.2, 0.4, CORAL).circle(0.9, 1.2, 0.4, CORAL)
    return p
C1 = clown("worried").save(F, "clown_worried.svg")
C2 = clown("grin").save(F, "clown_happy.svg")
ball = {c: Pic(1.2, 1.2).circle(0, 0, 0.42, c).circle(-0.12, 0.12, 0.1, WHITE, line=False).save(F, f"ball_{c[1:]}.svg")
        for c in (SUN, SEA, LEAF)}
brick = Pic(1.6, 1.1)
brick.rect(0, 0, 1.3, 0.75, "#C0583F", r=0.05).line((-0.65, 0), (0.65, 0), width=4).line((0, 0.37), (0, 0), width=4).line((-0.3, 0), (-0.3, -0.37), width=4).line((0.35, 0), (0.35, -0.37), width=4)
BRICKP = brick.save(F, "brick.svg")
arc = Pic(6.0, 3.2)
arc.path([("M", -2.2, -1.2), ("Q", 0, 3.0, 2.2, -1.2)], width=6, color=STONE, extra='stroke-dasharray="16 18"')
ARC = arc.save(F, "arc.svg")
bump = Pic(1.0, 1.0)
bump.path([("M", -0.3, 0.2), ("L", -0.1, 0.0), ("L", -0.3, -0.2)], width=6, color=CORAL)
manager = delete_manager("Help the clown juggle", emoji="Haha")
children = [
    background(B),
    pic("arc", ARC, (0, 2.6), 1),
    pic("ball2", ball[SEA], (0, 4.0), 3),
    pic("ball3", ball[LEAF], (-1.6, 3.4), 3),
    obj("first", id="first", children=[
        pic("clown", C1, (0, -0.7), 2),
        eraser("brick", BRICKP, BRICK, (1.3, 0.8), True, 0.5, order=3),
        eraser("ball", ball[SUN], BALL, (0.9, 0.9), False, 0.3, order=3),
    ]),
    obj("success", id="success", active=False, children=[
        pic("clown", C2, (0, -0.7), 2),
        pic("ball", ball[SUN], (1.7, 3.3), 3),
    ]),
    obj("iconSuccess", (3.4, 0.4), id="iconSuccess"),
]
solution = rub_script(*BRICK, 1.3, 0.8, row=0.15, step=0.1)
mistake = rub_script(*BALL, 0.9, 0.9, row=0.15, step=0.1)
save_level("LevelsChapterCircle/Level8", "Level8", manager, children, solution, mistake)
