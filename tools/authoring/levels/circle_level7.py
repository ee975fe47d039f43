# Circle 7 (Search, three items): "The snowman lost his buttons". Three round lumps of coal lie in
# the snow: by the tree, by the sledge, in a footprint. Each one flies back onto his front.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "circle_snowman"
COALS = [(-3.6, -0.8), (3.2, 1.05), (0.6, -2.9)]
SNOWMAN = (-0.4, 1.4)
SLOTS = [(0, 0.6), (0, 0.0), (0, -0.6)]
bg = Background(top="#BFE3FF", floor=WHITE, floor_y=0.6)
bg.poly([(-4.6, 0.0), (-3.6, 3.2), (-2.6, 0.0)], fill=LEAF).rect(-3.6, -0.2, 0.3, 0.5, WOOD)
bg.rect(3.0, 0.4, 2.2, 0.5, CORAL, r=0.2).line((1.8, 0.6), (2.0, 0.2), width=8)  # the sledge, on the snow
for (x, y) in ((0.2, -2.0), (0.9, -2.4), (0.3, -3.3), (1.2, -3.6)):
    bg.ellipse(x, y, 0.3, 0.18, "#DDEBF5", line=False)
B = bg.save(F, "background.svg")
def snowman(mood):
    p = Pic(3.6, 5.4, 1.0)
    p.circle(0, -1.2, 1.4, WHITE).circle(0, 0.9, 0.9, WHITE)
    p.face(0, 0.9, 0.0001, skin=WHITE, mood=mood) if False else None
    for sx in (-1, 1):
        p.circle(sx * 0.3, 1.1, 0.08, INK, line=False)
    if mood == "grin":
        p.path([("M", -0.35, 0.65), ("Q", 0, 0.3, 0.35, 0.65)], width=8)
    else:
        p.path([("M", -0.3, 0.5), ("Q", 0, 0.7, 0.3, 0.5)], width=8)
    p.poly([(0, 0.9), (0.7, 0.8), (0, 0.75)], fill=CORAL, width=5)
    p.rect(0, 1.85, 1.2, 0.25, INK, r=0.05).rect(0, 2.2, 0.8, 0.6, INK, r=0.05)
    return p
S1 = snowman("frown").save(F, "snowman_sad.svg")
S2 = snowman("grin").save(F, "snowman_happy.svg")
coal = Pic(0.8, 0.8)
coal.circle(0, 0, 0.26, INK).circle(-0.07, 0.08, 0.06, STONE, line=False)
COAL = coal.save(F, "coal.svg")
manager = search_manager("The snowman lost his buttons", ["coal1", "coal2", "coal3"], emoji="Like", remove=["snowmanSad"])
children = [
    background(B),
    pic("snowmanHappy", S2, SNOWMAN, 1),
    pic("snowmanSad", S1, SNOWMAN, 2, id="snowmanSad"),
] + [search_item(f"coal{i+1}", COAL, c, (1.0, 1.0), order=3) for i, c in enumerate(COALS)] + [
    # the level lays its slots out in a row 2 apart; turned and shrunk, the row runs down his front
    obj("Destination", (SNOWMAN[0], SNOWMAN[1] - 1.2), id="Destination", rotation=90, scale=[0.35, 0.35],
        children=[obj(f"slot{i+1}", s) for i, s in enumerate(SLOTS)]),
    obj("iconSuccess", (2.4, 4.2), id="iconSuccess"),
]
solution = glass_script([COALS[2], COALS[0], COALS[1]], hold=14)
mistake = glass_script([COALS[2], COALS[0], (-3.6, 2.2)], hold=14)
save_level("LevelsChapterCircle/Level7", "Level7", manager, children, solution, mistake)
