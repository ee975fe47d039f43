# Circle 5 (Xray): "Where is the kitten hiding?" Three big balls of wool; the glass shows a
# cardboard tube, a lost sock, and the kitten curled up in the third. Out it pops.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "circle_wool"
BALLS = [(-3.0, 2.2), (2.6, 0.8), (-1.2, -1.6)]
bg = Background(top="#FCE4D6", floor="#D9A6C9", floor_y=2.6, band=CREAM)  # a deep floor: the wool and the knitter stand on it
bg.rect(3.4, -1.8, 2.8, 2.2, WOOD, r=0.2)  # the basket
B = bg.save(F, "background.svg")
def ball(col, xray=False):
    p = Pic(2.8, 2.8, 1.0)
    if xray:
        return p.circle(0, 0, 1.2, "#20304A", extra=f'stroke="{SKY}"')
    p.circle(0, 0, 1.2, col)
    for (a, b) in (((-1.0, 0.5), (0.8, -0.8)), ((-0.7, -0.9), (1.0, 0.4)), ((-1.1, -0.1), (0.3, 1.1))):
        p.path([("M",) + a, ("Q", 0, 0.2, b[0], b[1])], width=6, color=WHITE, extra='opacity="0.6"')
    return p
cols = (CORAL, SEA, LEAF)
arts = [(ball(c).save(F, f"ball{i}.svg"), ball(c, True).save(F, f"ball{i}_xray.svg")) for i, c in enumerate(cols)]
tube = Pic(1.2, 1.2); tube.rect(0, 0, 0.5, 1.0, SAND, r=0.05)
TUBE = tube.save(F, "tube.svg")
sock = Pic(1.2, 1.2); sock.path([("M", -0.2, 0.5), ("L", 0.15, 0.5), ("L", 0.15, -0.1), ("Q", 0.5, -0.2, 0.4, -0.45), ("L", -0.2, -0.45), ("Z",)], fill=ROSE)
SOCK = sock.save(F, "sock.svg")
def kitten(mood, big=1.0):
    p = Pic(1.8, 1.6, big)
    p.poly([(-0.55, 0.3), (-0.4, 0.75), (-0.15, 0.5)], fill=STONE).poly([(0.55, 0.3), (0.4, 0.75), (0.15, 0.5)], fill=STONE)
    p.face(0, 0, 0.6, skin=STONE, mood=mood)
    return p
KIT = kitten("sleep").save(F, "kitten_inside.svg")
KIT2 = kitten("grin", 1.4).save(F, "kitten_out.svg")
gran = Pic(2.6, 2.8, 1.0)
gran.body(0, -0.8, 2.0, 1.2, PLUM).face(0, 0.45, 0.65, mood="worried").circle(0, 1.1, 0.35, "#E6E9EE")
GR = gran.save(F, "knitter.svg")
gran2 = Pic(2.6, 2.8, 1.0)
gran2.body(0, -0.8, 2.0, 1.2, PLUM).face(0, 0.45, 0.65, mood="grin", blush=True).circle(0, 1.1, 0.35, "#E6E9EE")
GR2 = gran2.save(F, "knitter_happy.svg")
manager = xray_manager("Where is the kitten hiding?", "kitten", ["b1", "b2", "b3"])
children = [background(B)] + cover_row(
    [(c, cover, inside, thing) for c, (cover, inside), thing in zip(BALLS, arts, (TUBE, SOCK, None))], cover="b", inside="x")
children += [
    xray_item("kitten", KIT, BALLS[2], (1.2, 1.2)),
    obj("first", id="first", children=[pic("knitter", GR, (3.2, 3.6), 1)]),
    obj("success", id="success", active=False, children=[
        pic("b1", arts[0][0], BALLS[0], 4), pic("b2", arts[1][0], BALLS[1], 4),
        pic("kitten", KIT2, BALLS[2], 5), pic("knitter", GR2, (3.2, 3.6), 1)]),
    obj("posSuccessXray", BALLS[2], id="posSuccessXray"),
    obj("iconSuccess", (0.6, 3.4), id="iconSuccess"),
]
solution = glass_script([BALLS[1], BALLS[0], BALLS[2]])
mistake = glass_script([BALLS[1], BALLS[0], (3.4, -1.8)])
save_level("LevelsChapterCircle/Level5", "Level5", manager, children, solution, mistake)
