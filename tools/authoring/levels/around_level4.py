# Around 4 (Search): "The explorer lost his compass". He has walked round and round the same palm
# tree (his footprints make a ring); the monkey up the tree is playing with the compass.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "around_compass"
COMPASS = (1.3, 2.7)
bg = Background(top="#BFF0D0", floor=SAND, floor_y=-0.6)
bg.rect(0.4, 0.6, 0.6, 5.0, WOOD)
for (dx, dy) in ((-1.6, 0.3), (1.6, 0.3), (-0.9, 0.9), (0.9, 0.9)):
    bg.ellipse(0.4 + dx, 3.3 + dy, 1.1, 0.35, LEAF)
bg.ellipse(0.3, -2.4, 3.0, 1.1, "none", line=False, extra=f'stroke="{WOOD}" stroke-width="10" stroke-dasharray="18 30" opacity="0.6"')
for (x, y) in ((-3.6, 0.2), (3.8, 0.0)):
    bg.ellipse(x, y, 1.2, 0.7, "#3E9A4A")
B = bg.save(F, "background.svg")
def explorer(mood):
    p = Pic(2.6, 3.2, 1.0)
    p.body(0, -0.9, 1.8, 1.3, SAND).face(0, 0.4, 0.65, mood=mood)
    p.path([("M", -0.9, 0.6), ("Q", 0, 1.6, 0.9, 0.6), ("Z",)], fill="#E8D5A8")
    return p
E1 = explorer("worried").save(F, "explorer.svg")
E2 = explorer("grin").save(F, "explorer_happy.svg")
monkey = Pic(2.0, 1.8, 1.0)
monkey.ellipse(-0.2, -0.3, 0.55, 0.45, WOOD).face(0, 0.3, 0.45, skin="#E8B98A", mood="grin").circle(-0.5, 0.45, 0.15, WOOD).circle(0.5, 0.45, 0.15, WOOD)
MONKEY = monkey.save(F, "monkey.svg")
comp = Pic(1.0, 1.0)
comp.circle(0, 0, 0.34, SUN).circle(0, 0, 0.22, WHITE, line=False).poly([(0, 0.2), (0.06, 0), (0, -0.2), (-0.06, 0)], fill=CORAL, width=3)
COMP = comp.save(F, "compass.svg")
manager = search_manager("The explorer lost his compass", ["compass"], remove=["explorerWorried"])
children = [
    background(B),
    pic("monkey", MONKEY, (1.6, 2.5), 2),
    pic("explorerHappy", E2, (-1.8, -1.9), 1),
    pic("explorerWorried", E1, (-1.8, -1.9), 2, id="explorerWorried"),
    search_item("compass", COMP, COMPASS, (1.0, 1.0), order=3),
    slots((-0.6, -1.9)),
    obj("iconSuccess", (-3.0, 2.6), id="iconSuccess"),
]
solution = glass_script([(3.8, 0.0), (-3.6, 0.2), COMPASS])
mistake = glass_script([(3.8, 0.0), (-3.6, 0.2), (0.3, -3.4)])
save_level("LevelsChapterAround/Level4", "Level4", manager, children, solution, mistake)
