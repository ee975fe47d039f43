# Human 4 (Search): "Grandma lost her glasses". She has turned the living room upside down; they
# are pushed up on her own head, in her bun. The glass finds them and she laughs at herself.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "human_glasses"
GLASSES = (0.0, 3.05)
bg = Background(top="#DDEFD9", floor="#B98AD9", floor_y=-2.4, band=CREAM)
bg.rect(-3.4, 4.3, 2.0, 2.4, CREAM, r=0.1).circle(-3.4, 4.5, 0.5, SUN)  # a picture on the wall
bg.rect(3.5, -1.2, 2.4, 0.35, WOOD).rect(3.5, -1.9, 0.3, 1.2, WOOD)   # side table
bg.ellipse(3.2, -0.75, 0.5, 0.3, CORAL).ellipse(3.9, -0.8, 0.35, 0.25, SEA)  # overturned cushions on it
bg.rect(-3.6, -1.6, 2.2, 1.4, CORAL, r=0.3).rect(-3.6, -0.7, 2.2, 0.6, CORAL, r=0.25)  # armchair
B = bg.save(F, "background.svg")

def granny(mood):
    p = Pic(3.4, 4.2, 1.5)
    p.body(0, -1.1, 2.4, 2.0, PLUM)
    p.face(0, 0.5, 0.85, mood=mood, blush=mood == "grin")
    p.circle(0, 1.5, 0.45, "#E6E9EE")  # the bun
    p.path([("M", -0.85, 0.6), ("Q", -0.8, 1.45, 0, 1.3), ("Q", 0.8, 1.45, 0.85, 0.6), ("Q", 0.4, 1.0, 0, 1.05), ("Q", -0.4, 1.0, -0.85, 0.6), ("Z",)], fill="#E6E9EE")
    return p
G1 = granny("worried").save(F, "granny_worried.svg")
G2 = granny("grin").save(F, "granny_laughing.svg")
gl = Pic(1.3, 0.6, 1.0)
gl.circle(-0.32, 0, 0.22, SKY).circle(0.32, 0, 0.22, SKY).line((-0.1, 0.05), (0.1, 0.05), width=7)
GL = gl.save(F, "glasses.svg")
q = Pic(0.8, 1.0)
q.path([("M", -0.2, 0.2), ("Q", -0.2, 0.45, 0, 0.45), ("Q", 0.25, 0.45, 0.22, 0.2), ("Q", 0.2, 0.05, 0, -0.05), ("L", 0, -0.15)], width=10)
q.circle(0, -0.38, 0.06, INK, line=False)
Q = q.save(F, "question.svg")

manager = search_manager("Grandma lost her glasses", ["glasses"], remove=["grannyWorried", "question"])
children = [
    background(B),
    pic("grannyLaughing", G2, (0, 0.9), 1),
    pic("grannyWorried", G1, (0, 0.9), 2, id="grannyWorried"),
    pic("question", Q, (1.9, 3.4), 2, id="question"),
    search_item("glasses", GL, GLASSES, (1.3, 1.0), order=4),
    slots((0, -3.5)),
    obj("iconSuccess", (3.2, 1.8), id="iconSuccess"),
]
solution = glass_script([(3.4, -0.8), (-3.6, -1.0), GLASSES])
mistake = glass_script([(3.4, -0.8), (-3.6, -1.0), (-3.4, 4.4)])
save_level("LevelsChapterHuman/Level4", "Level4", manager, children, solution, mistake)
