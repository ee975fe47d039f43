# Circle 3 (Delete): "Stop the dog going round in circles". Rubbing out the dizzy swirls does
# nothing; the flea riding on his tail is why he spins. Rub it out and he flops down, happy.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "circle_dog"
FLEA, SWIRL = (1.9, -0.3), (-2.6, 3.2)
bg = Background(top="#CFEFC4", floor=LEAF, floor_y=-2.0)
B = bg.save(F, "background.svg")
def dog(calm):
    p = Pic(5.0, 4.0, 1.0)
    if calm:
        p.ellipse(0, -0.8, 2.0, 0.7, SAND).face(-1.4, -0.2, 0.75, skin=SAND, mood="smile")
        p.ellipse(-2.1, 0.1, 0.22, 0.45, WOOD).ellipse(-0.7, 0.1, 0.22, 0.45, WOOD)
        p.path([("M", 1.9, -0.8), ("Q", 2.4, -0.6, 2.3, -0.2)], width=14, color=WOOD)
        return p
    p.circle(0, 0, 1.4, "none", extra=f'stroke="{WHITE}" stroke-width="14" opacity="0.7" stroke-dasharray="40 30"')
    p.ellipse(0, -0.3, 1.4, 0.9, SAND).face(-1.1, 0.5, 0.7, skin=SAND, mood="o", look=0.2)
    p.ellipse(-1.75, 0.8, 0.2, 0.42, WOOD).ellipse(-0.45, 0.8, 0.2, 0.42, WOOD)
    p.path([("M", 1.3, -0.2), ("Q", 1.9, 0.2, 1.9, 0.0)], width=16, color=WOOD)
    return p
D1 = dog(False).save(F, "dog_spinning.svg")
D2 = dog(True).save(F, "dog_calm.svg")
flea = Pic(0.8, 0.8)
flea.ellipse(0, 0, 0.2, 0.15, INK).circle(0.05, 0.04, 0.04, WHITE, line=False).line((-0.1, -0.1), (-0.25, -0.3), width=5).line((0.1, -0.1), (0.25, -0.3), width=5)
FL = flea.save(F, "flea.svg")
sw = Pic(2.0, 1.6)
for (x, y) in ((-0.45, 0.2), (0.45, -0.2)):
    sw.path([("M", x, y), ("Q", x + 0.35, y + 0.35, x + 0.05, y + 0.45), ("Q", x - 0.35, y + 0.3, x - 0.2, y)], width=8, color=PLUM)
SW = sw.save(F, "swirls.svg")
manager = delete_manager("Stop the dog going round in circles", emoji="Haha")
children = [
    background(B),
    obj("first", id="first", children=[
        pic("dog", D1, (0, -0.3), 2),
        eraser("flea", FL, FLEA, (0.8, 0.8), True, 0.5, order=4),
        eraser("swirls", SW, SWIRL, (2.0, 1.6), False, 0.3),
    ]),
    obj("success", id="success", active=False, children=[pic("dog", D2, (0, -0.6), 2)]),
    obj("iconSuccess", (2.8, 2.4), id="iconSuccess"),
]
solution = rub_script(*FLEA, 0.8, 0.8, row=0.15, step=0.1)
mistake = rub_script(*SWIRL, 1.9, 1.4, row=0.22, step=0.12)
save_level("LevelsChapterCircle/Level3", "Level3", manager, children, solution, mistake)
