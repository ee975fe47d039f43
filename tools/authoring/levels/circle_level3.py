# Circle 3 (Delete): "Stop the dog going round in circles". Rubbing out the dizzy swirls and stars
# does nothing; a rodeo flea in a cowboy hat is riding his tail. Rub it out and he flops down and
# dozes off, tongue out.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "circle_dog"
K = 1.4                           # the dog is drawn at 1.4 times the kit's size
DOG, CALM = (0, -0.2), (0.7, 0.1)
FLEA, SWIRL = (2.75, 0.05), (-1.5, 2.45)
bg = Background(top="#CFEFC4", floor=LEAF, floor_y=-2.0)
for x in range(-6, 7):  # the garden fence behind him
    bg.rect(x + 0.5, -1.0, 0.55, 2.0, CREAM, r=0.08)
bg.rect(0, -0.6, 12, 0.22, CREAM, line=False).line((-6, -0.5), (6, -0.5), width=6).line((-6, -0.72), (6, -0.72), width=6)
bg.rect(-4.1, -0.9, 2.2, 2.0, CORAL, r=0.05).poly([(-5.4, 0.1), (-4.1, 1.2), (-2.8, 0.1)], fill=PLUM)
bg.path([("M", -4.6, -1.9), ("L", -4.6, -1.0), ("Q", -4.1, -0.4, -3.6, -1.0), ("L", -3.6, -1.9), ("Z",)], fill=INK)
bg.circle(3.6, 4.3, 0.75, SUN).ellipse(-3.0, 4.0, 1.0, 0.38, WHITE, line=False).ellipse(-2.4, 4.25, 0.6, 0.32, WHITE, line=False)
bg.ellipse(3.7, -3.3, 0.8, 0.3, SEA).path([("M", 2.7, -3.0), ("L", 4.7, -3.0), ("L", 4.4, -3.55), ("L", 3.0, -3.55), ("Z",)], fill=SEA)
B = bg.save(F, "background.svg")
def dog(calm):
    p = Pic(5.0, 4.0, K)
    if calm:
        p.ellipse(0, -0.8, 2.0, 0.7, SAND).face(-1.4, -0.2, 0.75, skin=SAND, mood="sleep")
        p.ellipse(-2.1, 0.1, 0.22, 0.45, WOOD).ellipse(-0.7, 0.1, 0.22, 0.45, WOOD)
        p.ellipse(-1.25, -0.58, 0.1, 0.14, CORAL, extra='stroke-width="4"')  # tongue out, content
        p.path([("M", 1.9, -0.8), ("Q", 2.4, -0.6, 2.3, -0.2)], width=14, color=WOOD)
        return p
    # round and round: a dashed ring with arrowheads, dust puffs where his paws skid
    p.circle(0, -0.2, 1.75, "none", extra=f'stroke="{INK}" stroke-width="8" opacity="0.45" stroke-dasharray="34 26"')
    for (x, y, d) in ((0.0, 1.55, 1), (0.0, -1.95, -1)):
        p.poly([(x - 0.18 * d, y + 0.18), (x + 0.16 * d, y), (x - 0.18 * d, y - 0.18)], fill=INK, close=True, extra='opacity="0.45"')
    for (x, y, r) in ((-1.5, -1.35, 0.22), (-1.85, -1.2, 0.15), (1.4, -1.4, 0.2)):
        p.circle(x, y, r, WHITE, extra='opacity="0.8"')
    p.ellipse(0, -0.3, 1.4, 0.9, SAND).face(-1.1, 0.5, 0.7, skin=SAND, mood="o", look=0.2)
    p.ellipse(-1.75, 0.8, 0.2, 0.42, WOOD).ellipse(-0.45, 0.8, 0.2, 0.42, WOOD)
    p.path([("M", 1.3, -0.2), ("Q", 1.9, 0.2, 1.9, 0.0)], width=16, color=WOOD)
    return p
D1 = dog(False).save(F, "dog_spinning.svg")
D2 = dog(True).save(F, "dog_calm.svg")
# the rider: a flea in a cowboy hat, whirling a lasso, rodeo-style on the tail
flea = Pic(1.2, 1.2, 1.3)
flea.ellipse(0, -0.05, 0.24, 0.18, INK).circle(0.12, 0.05, 0.05, WHITE, line=False)
flea.line((-0.12, -0.16), (-0.3, -0.38), width=5).line((0.12, -0.16), (0.3, -0.38), width=5)
flea.ellipse(0, 0.16, 0.3, 0.06, WOOD, extra='stroke-width="4"').rect(0, 0.25, 0.26, 0.16, WOOD, r=0.05, extra='stroke-width="4"')
flea.line((0.18, 0.05), (0.32, 0.3), width=4).ellipse(0.36, 0.44, 0.2, 0.08, "none", extra='stroke-width="4"')
FL = flea.save(F, "flea.svg")
sw = Pic(2.0, 1.6)
for (x, y) in ((-0.45, 0.2), (0.45, -0.2)):
    sw.path([("M", x, y), ("Q", x + 0.35, y + 0.35, x + 0.05, y + 0.45), ("Q", x - 0.35, y + 0.3, x - 0.2, y)], width=8, color=PLUM)
for (x, y) in ((0.0, 0.55), (-0.8, -0.45), (0.8, 0.45)):  # dizzy stars
    sw.path([("M", x, y + 0.14), ("L", x + 0.04, y + 0.04), ("L", x + 0.14, y), ("L", x + 0.04, y - 0.04), ("L", x, y - 0.14),
             ("L", x - 0.04, y - 0.04), ("L", x - 0.14, y), ("L", x - 0.04, y + 0.04), ("Z",)], fill=SUN, width=4)
SW = sw.save(F, "swirls.svg")
manager = delete_manager("Stop the dog going round in circles", emoji="Haha")
children = [
    background(B),
    obj("first", id="first", children=[
        pic("dog", D1, DOG, 2),
        eraser("flea", FL, FLEA, (1.0, 1.0), True, 0.5, order=4),
        eraser("swirls", SW, SWIRL, (2.0, 1.6), False, 0.3),
    ]),
    obj("success", id="success", active=False, children=[pic("dog", D2, CALM, 2)]),
    obj("iconSuccess", (2.8, 2.4), id="iconSuccess"),
]
solution = rub_script(*FLEA, 1.0, 1.0, row=0.15, step=0.1)
mistake = rub_script(*SWIRL, 1.9, 1.4, row=0.22, step=0.12)
save_level("LevelsChapterCircle/Level3", "Level3", manager, children, solution, mistake)
