# Human 3 (Delete): "He won't eat his soup". The buzzing fly is the obvious culprit, but he is
# staring at the long hair floating in the bowl: rub out the hair and he tucks in.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "human_soup"
HAIR, FLY = (0.0, -0.85), (3.2, 3.4)

bg = Background(top="#FFE9C9", floor=WOOD, floor_y=-2.0, band=CREAM)
bg.rect(-3.6, 4.2, 2.2, 1.6, SKY, r=0.1).line((-3.6, 5.0), (-3.6, 3.4), width=6).line((-4.7, 4.2), (-2.5, 4.2), width=6)
bg.rect(0, -2.3, 9.0, 0.5, "#E8A55A", r=0.1)
bg.rect(0, -3.2, 0.5, 1.4, "#E8A55A")
B = bg.save(F, "background.svg")

def man(mood, spoon):
    p = Pic(3.2, 3.4, 1.6)
    p.body(0, -0.9, 2.4, 1.6, CORAL)
    p.rect(0, -0.5, 0.9, 0.35, WHITE, r=0.1)  # napkin
    p.face(0, 0.55, 0.8, mood=mood, blush=spoon)
    p.path([("M", -0.75, 0.8), ("Q", 0, 1.7, 0.75, 0.8), ("Q", 0.2, 1.15, -0.75, 0.8)], fill=DARK)
    if spoon:
        p.line((0.9, -0.6), (0.3, 0.05), width=10)
        p.ellipse(0.25, 0.1, 0.14, 0.1, STONE)
    return p
M1 = man("frown", False).save(F, "man_grumpy.svg")
M2 = man("grin", True).save(F, "man_happy.svg")

bowl = Pic(2.6, 1.2, 1.6)
bowl.path([("M", -1.2, 0.3), ("Q", -1.1, -0.55, 0, -0.55), ("Q", 1.1, -0.55, 1.2, 0.3), ("Z",)], fill=SEA)
bowl.ellipse(0, 0.3, 1.2, 0.22, "#F5A45C")
BOWL = bowl.save(F, "bowl.svg")
hair = Pic(0.9, 0.6, 1.6)
hair.path([("M", -0.4, -0.05), ("Q", -0.2, 0.25, 0, 0), ("Q", 0.2, -0.25, 0.38, 0.05)], width=7)
HAIRP = hair.save(F, "hair.svg")
fly = Pic(1.6, 1.2, 1.4)
fly.ellipse(-0.25, 0.25, 0.3, 0.2, WHITE, extra='opacity="0.8"').ellipse(0.2, 0.28, 0.3, 0.2, WHITE, extra='opacity="0.8"')
fly.circle(0, -0.05, 0.28, DARK).circle(-0.1, 0.0, 0.05, WHITE, line=False).circle(0.1, 0.0, 0.05, WHITE, line=False)
fly.path([("M", -0.7, -0.3), ("Q", -0.5, -0.1, -0.4, -0.3)], width=4).path([("M", 0.45, -0.35), ("Q", 0.6, -0.15, 0.72, -0.35)], width=4)
FLYP = fly.save(F, "fly.svg")
hearts = Pic(1.4, 1.0, 1.6)
for (x, y, r) in ((-0.35, 0.1, 0.2), (0.35, -0.1, 0.16)):
    heart(hearts, x, y, r)
HEARTS = hearts.save(F, "hearts.svg")

manager = delete_manager("He won't eat his soup", emoji="Haha")
children = [
    background(B),
    pic("bowl", BOWL, (0, -1.3), 3),
    obj("first", id="first", children=[
        pic("man", M1, (0, 1.6), 2),
        eraser("hair", HAIRP, HAIR, (1.3, 0.8), True, 0.5, order=4),
        eraser("fly", FLYP, FLY, (2.0, 1.5), False, 0.3),
    ]),
    obj("success", id="success", active=False, children=[
        pic("man", M2, (0, 1.6), 2),
        pic("fly", FLYP, FLY, 2),
        pic("hearts", HEARTS, (-3.0, 3.6), 3),
    ]),
    obj("iconSuccess", (3.4, 0.6), id="iconSuccess"),
]
solution = rub_script(*HAIR, 1.4, 0.8, row=0.15, step=0.1)
mistake = rub_script(*FLY, 2.0, 1.4, row=0.25, step=0.12)
save_level("LevelsChapterHuman/Level3", "Level3", manager, children, solution, mistake)
