# Circle 2 (Search, with decoys): "Find grandpa's wedding ring". It fell in his bowl of cereal
# rings: only one of the little rings is gold with a stone.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "circle_ring"
RING = (1.1, -1.2)
bg = Background(top="#DCEBFF", floor=WOOD, floor_y=-2.6, band=CREAM)
B = bg.save(F, "background.svg")
bowl = Pic(8.0, 4.0, 1.0)
bowl.path([("M", -3.8, 1.0), ("Q", -3.6, -1.9, 0, -1.9), ("Q", 3.6, -1.9, 3.8, 1.0), ("Z",)], fill=SEA)
BOWL = bowl.save(F, "bowl.svg")
milk = Pic(8.0, 3.0, 1.0)
milk.ellipse(0, 0, 3.8, 0.9, WHITE)
import random
rnd = random.Random(7)
for i in range(26):
    x, y = rnd.uniform(-3.2, 3.2), rnd.uniform(-0.6, 0.6)
    if abs(x - (RING[0] - 0)) < 0.6 and abs(y - (RING[1] + 0.9)) < 0.5:
        continue
    milk.circle(x, y, 0.26, "#E8B25C", extra='stroke-width="6"').circle(x, y, 0.09, WHITE, line=False)
MILK = milk.save(F, "cereal.svg")
ring = Pic(1.0, 1.0)
ring.circle(0, -0.05, 0.28, "none", extra=f'stroke="{SUN}" stroke-width="16"').circle(0, -0.05, 0.28, "none", extra='stroke-width="4"')
ring.poly([(0, 0.42), (0.14, 0.26), (0, 0.16), (-0.14, 0.26)], fill=SKY, width=5)
RINGP = ring.save(F, "ring.svg")
def grandpa(mood):
    p = Pic(3.4, 3.4, 1.0)
    p.body(0, -1.0, 2.6, 1.4, LEAF).face(0, 0.5, 0.8, mood=mood, blush=mood == "grin")
    p.path([("M", -0.5, 0.25), ("Q", 0, 0.45, 0.5, 0.25), ("Q", 0, 0.0, -0.5, 0.25)], fill=WHITE)
    return p
G1 = grandpa("worried").save(F, "grandpa.svg")
G2 = grandpa("grin").save(F, "grandpa_happy.svg")
manager = search_manager("Find grandpa's wedding ring", ["ring"], emoji="Woaw", remove=["grandpaWorried"])
children = [
    background(B),
    pic("grandpaHappy", G2, (0, 3.0), 1),
    pic("grandpaWorried", G1, (0, 3.0), 2, id="grandpaWorried"),
    pic("bowl", BOWL, (0, -1.3), 3),
    pic("cereal", MILK, (0, -0.3), 4),
    search_item("ring", RINGP, (RING[0], RING[1] + 0.6), (1.0, 1.0), order=5),
    slots((-3.2, 1.4)),
    obj("iconSuccess", (3.2, 2.6), id="iconSuccess"),
]
tgt = (RING[0], RING[1] + 0.6)
solution = glass_script([(-2.4, -0.2), (-0.6, 0.0), tgt])
mistake = glass_script([(2.6, 0.5), (-0.6, 0.5), (-2.6, 0.3)])
save_level("LevelsChapterCircle/Level2", "Level2", manager, children, solution, mistake)
