# Cheating 2 (Delete): "Lose weight before the doctor looks". Not the doughnut: rub out the "1" of
# the scale's 180 and he is a slim 80, very pleased with himself.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "cheat_scale"
ONE, DONUT = (-0.75, -2.35), (2.6, 1.0)
bg = Background(top="#D8F0EC", floor=WHITE, floor_y=-3.4, band=WHITE)
bg.rect(-3.6, 3.6, 1.8, 2.4, WHITE, r=0.1).path([("M", -3.6, 4.2), ("L", -3.6, 3.0), ("M", -4.2, 3.6), ("L", -3.0, 3.6)], width=14, color=CORAL)
B = bg.save(F, "background.svg")
def man(mood):
    p = Pic(3.6, 5.0, 1.0)
    p.ellipse(0, -0.9, 1.6, 1.5, LEAF)
    p.line((-0.6, -2.3), (-0.6, -2.5), width=16).line((0.6, -2.3), (0.6, -2.5), width=16)
    p.face(0, 1.3, 0.8, mood=mood, blush=mood == "grin")
    return p
M1 = man("worried").save(F, "man.svg")
M2 = man("grin").save(F, "man_happy.svg")
scale = Pic(4.0, 1.8, 1.0)
scale.rect(0, 0, 3.6, 1.4, WHITE, r=0.3).rect(0, 0, 2.6, 1.0, "#223344", r=0.1)
digit(scale, 0.1, 0, "8", 0.7, color=SUN, width=12)
digit(scale, 0.75, 0, "0", 0.7, color=SUN, width=12)
SC = scale.save(F, "scale.svg")
one = Pic(0.6, 1.0)
digit(one, -0.12, 0, "1", 0.7, color=SUN, width=12)
ONEP = one.save(F, "one.svg")
dn = Pic(1.4, 1.4)
dn.circle(0, 0, 0.55, ROSE).circle(0, 0, 0.18, "#D8F0EC")
for (x, y, c) in ((-0.3, 0.2, SUN), (0.2, 0.35, SEA), (0.35, -0.15, LEAF), (-0.2, -0.35, PLUM)):
    dn.line((x - 0.06, y), (x + 0.06, y + 0.05), width=7, color=c)
DN = dn.save(F, "donut.svg")
manager = delete_manager("Lose weight before the doctor looks", emoji="Haha")
children = [
    background(B),
    pic("scale", SC, (0, -2.35), 4),
    obj("first", id="first", children=[
        pic("man", M1, (0, 0.8), 3),
        eraser("one", ONEP, ONE, (0.5, 0.9), True, 0.5, order=5),
        eraser("donut", DN, DONUT, (1.3, 1.3), False, 0.3, order=4),
    ]),
    obj("success", id="success", active=False, children=[
        pic("man", M2, (0, 0.8), 3),
        pic("donut", DN, DONUT, 4),
    ]),
    obj("iconSuccess", (-3.0, 1.0), id="iconSuccess"),
]
solution = rub_script(*ONE, 0.5, 0.9, row=0.12, step=0.08)
mistake = rub_script(*DONUT, 1.3, 1.2, row=0.2, step=0.1)
save_level("LevelsChapterCheating/Level2", "Level2", manager, children, solution, mistake)
