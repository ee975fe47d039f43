# Circle 6 (Draw): "The owl can't read the small print". Two rings and a bridge: draw her a pair
# of round glasses along the dots and her eyes go big over the book. A straight line across is a
# blindfold and misses the tops and bottoms of both rings.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "circle_owl"
CP = [(-1.3, 0.0), (-2.3, 1.0), (-1.3, 2.0), (-0.4, 1.3), (0.4, 1.3), (1.3, 2.0), (2.3, 1.0), (1.3, 0.0)]
bg = Background(top="#2E3A66", floor=WOOD, floor_y=-3.0)
bg.circle(-4.0, 5.0, 0.6, CREAM, line=False)
B = bg.save(F, "background.svg")
def owl(happy):
    p = Pic(7.0, 8.0, 1.0)
    p.ellipse(0, -0.4, 3.2, 3.6, "#A77B55")
    p.poly([(-2.6, 2.4), (-2.2, 3.4), (-1.4, 2.8)], fill="#A77B55").poly([(2.6, 2.4), (2.2, 3.4), (1.4, 2.8)], fill="#A77B55")
    p.ellipse(0, -1.4, 2.0, 1.8, SAND, line=False)
    for sx in (-1, 1):
        if happy:
            p.circle(sx * 1.3, 1.0, 0.55, WHITE).circle(sx * 1.3, 1.0, 0.25, INK, line=False).circle(sx * 1.3 + 0.08, 1.08, 0.07, WHITE, line=False)
        else:
            p.line((sx * 1.3 - 0.3, 1.0), (sx * 1.3 + 0.3, 1.05), width=10)
    p.poly([(-0.25, 0.4), (0.25, 0.4), (0, -0.1)], fill=SUN)
    if happy:
        for sx in (-1, 1):
            p.circle(sx * 1.3, 1.0, 1.0, "none", extra=f'stroke="{INK}" stroke-width="14"')
        p.path([("M", -0.4, 1.3), ("Q", 0, 1.6, 0.4, 1.3)], width=14)
    else:
        p.dots(CP, r=0.12, fill=SUN)
    return p
O1 = owl(False).save(F, "owl_squint.svg")
O2 = owl(True).save(F, "owl_glasses.svg")
book = Pic(4.0, 2.0, 1.0)
book.path([("M", -1.8, -0.6), ("L", -1.8, 0.6), ("Q", -0.9, 0.8, 0, 0.5), ("Q", 0.9, 0.8, 1.8, 0.6), ("L", 1.8, -0.6), ("Q", 0.9, -0.4, 0, -0.7), ("Q", -0.9, -0.4, -1.8, -0.6), ("Z",)], fill=CREAM)
book.line((0, 0.5), (0, -0.7), width=6)
for y in (0.25, 0.0, -0.25):
    book.line((-1.5, y), (-0.3, y), width=3, color=STONE).line((0.3, y), (1.5, y), width=3, color=STONE)
BOOK = book.save(F, "book.svg")
manager = draw_manager("The owl can't read the small print", 1.2, emoji="Woaw")
children = [
    background(B),
    obj("first", id="first", children=[pic("owl", O1, (0, 0), 1)]),
    obj("success", id="success", active=False, children=[pic("owl", O2, (0, 0), 1)]),
    pic("book", BOOK, (0, -2.4), 2),
    obj("iconSuccess", (3.4, 3.2), id="iconSuccess"),
] + checkpoints(CP)
solution = stroke(CP, step=0.2)
mistake = stroke([CP[1], CP[6]], step=0.2)
save_level("LevelsChapterCircle/Level6", "Level6", manager, children, solution, mistake)
