# Human 8 (Delete): "She can't see the show". Rubbing out the tall man himself does nothing; rub
# out his tower of a top hat and the girl behind him sees the dancer at last.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "human_hat"
HAT, MAN = (0.6, 2.3), (0.6, 0.0)
bg = Background(top="#4B2E6B", floor="#7A2E3F", floor_y=-3.6)
bg.rect(0, 3.8, 11, 2.6, "#F5C26B", r=0.2)  # the lit stage
bg.path([("M", -6, 5.4), ("Q", -3, 4.4, -5.4, 2.4), ("L", -6, 2.4), ("Z",)], fill=CORAL)
bg.path([("M", 6, 5.4), ("Q", 3, 4.4, 5.4, 2.4), ("L", 6, 2.4), ("Z",)], fill=CORAL)
for x in (-4.5, -3.0, 3.2, 4.6):
    bg.circle(x, -3.0, 0.6, "#3A2250")  # heads of the audience
B = bg.save(F, "background.svg")
dancer = Pic(1.8, 2.4, 1.0)
dancer.poly([(-0.7, -0.5), (0.7, -0.5), (0, 0.4)], fill=ROSE).face(0, 0.75, 0.4, mood="grin")
dancer.line((-0.2, -0.5), (-0.4, -1.1), width=10).line((0.2, -0.5), (0.5, -1.1), width=10)
DANCER = dancer.save(F, "dancer.svg")
hat = Pic(2.2, 2.8, 1.0)
hat.rect(0, 0.2, 1.4, 2.4, INK, r=0.05).rect(0, -1.05, 2.0, 0.3, INK, r=0.1).rect(0, -0.6, 1.4, 0.3, CORAL, line=False)
HATP = hat.save(F, "hat.svg")
def man():
    p = Pic(3.2, 3.6, 1.0)
    p.body(0, -1.0, 3.0, 1.6, DARK)
    p.circle(0, 0.6, 1.0, "#5A3A2A")  # the back of his head
    return p
MANP = man().save(F, "man.svg")
def girl(mood):
    p = Pic(2.0, 2.4, 1.0)
    p.body(0, -0.8, 1.6, 0.8, SUN)
    p.face(0, 0.2, 0.6, mood=mood, blush=mood == "grin")
    p.circle(-0.65, 0.5, 0.22, CORAL).circle(0.65, 0.5, 0.22, CORAL)
    return p
G1 = girl("frown").save(F, "girl_sad.svg")
G2 = girl("grin").save(F, "girl_happy.svg")
manager = delete_manager("She can't see the show")
children = [
    background(B),
    pic("dancer", DANCER, (0.6, 3.9), 1),
    obj("first", id="first", children=[
        eraser("hat", HATP, HAT, (1.8, 2.4), True, 0.5, order=4),
        eraser("man", MANP, (MAN[0], MAN[1] - 0.5), (3.0, 1.8), False, 0.3, order=3),
        pic("girl", G1, (0.6, -2.0), 5),
    ]),
    obj("success", id="success", active=False, children=[
        pic("man", MANP, (MAN[0], MAN[1] - 0.5), 3),
        pic("girl", G2, (0.6, -2.0), 5),
    ]),
    obj("iconSuccess", (3.6, 0.8), id="iconSuccess"),
]
solution = rub_script(HAT[0], HAT[1] + 0.2, 1.6, 2.0, row=0.25, step=0.12)
mistake = rub_script(MAN[0], MAN[1] - 0.4, 2.6, 1.4, row=0.3, step=0.12)
save_level("LevelsChapterHuman/Level8", "Level8", manager, children, solution, mistake)
