# Cheating 6 (Draw): "Forge mum's signature". The report card needs her autograph: follow the
# faint loops of her name and the sneaky boy gets away with his bad mark. A plain underline fails.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "cheat_sign"
CP = [(-2.6, -1.4), (-2.0, -0.1), (-1.5, -1.5), (-0.8, -0.1), (-0.2, -1.5), (0.6, -0.1), (1.4, -1.5), (2.6, -1.2)]
bg = Background(top="#CDE7D8", floor=WOOD, floor_y=-3.0)
B = bg.save(F, "background.svg")
def card(signed):
    p = Pic(7.0, 6.4, 1.0)
    p.rect(0, 0, 6.6, 6.0, WHITE, r=0.15)
    for y in (2.2, 1.6, 1.0):
        p.line((-2.6, y), (0.8, y), width=10, color=STONE)
    p.circle(2.0, 1.6, 0.75, "none", extra=f'stroke="{CORAL}" stroke-width="10"')
    p.path([("M", 1.7, 1.3), ("Q", 2.0, 1.6, 2.3, 1.3)], width=8, color=CORAL)  # a sad mark
    p.circle(1.75, 1.8, 0.06, CORAL, line=False).circle(2.25, 1.8, 0.06, CORAL, line=False)
    p.line((-2.8, -2.0), (2.8, -2.0), width=5, color=STONE)
    pts = [(x, y + 0.0) for (x, y) in CP]
    off = [(x, y - 0.0) for (x, y) in pts]
    if signed:
        d = [("M",) + off[0]] + [("L",) + q for q in off[1:]]
        p.path(d, width=10, color=SEA)
    else:
        p.dots([(x, y) for (x, y) in off], r=0.11, fill=ROSE)
    return p
C1 = card(False).save(F, "card.svg")
C2 = card(True).save(F, "card_signed.svg")
def boy(mood):
    p = Pic(2.2, 2.6, 1.0)
    p.body(0, -0.7, 1.8, 1.2, SUN).face(0, 0.5, 0.65, mood=mood, look=-0.1)
    p.path([("M", -0.65, 0.65), ("Q", 0, 1.6, 0.65, 0.65), ("Q", 0, 1.0, -0.65, 0.65)], fill=CORAL)
    return p
K1 = boy("worried").save(F, "boy.svg")
K2 = boy("grin").save(F, "boy_smug.svg")
pen = Pic(0.6, 2.0)
pen.poly([(-0.15, 0.8), (0.15, 0.8), (0.15, -0.5), (0, -0.85), (-0.15, -0.5)], fill=SEA)
PEN = pen.save(F, "pen.svg")
manager = draw_manager("Forge mum's signature", 1.2, emoji="Blink")
children = [
    background(B),
    obj("first", id="first", children=[pic("card", C1, (0, 0), 1), pic("boy", K1, (3.8, 3.9), 2), pic("pen", PEN, (3.6, -2.6), 2)]),
    obj("success", id="success", active=False, children=[pic("card", C2, (0, 0), 1), pic("boy", K2, (3.8, 3.9), 2)]),
    obj("iconSuccess", (-3.6, 3.8), id="iconSuccess"),
] + checkpoints(CP)
solution = stroke(CP, step=0.2)
mistake = stroke([CP[0], CP[-1]], step=0.2)
save_level("LevelsChapterCheating/Level6", "Level6", manager, children, solution, mistake)
