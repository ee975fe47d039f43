# Around 8 (Xray): "Where did the mole pop out?" Three molehills round the lawn: under two are an
# old bone and a worm; under the third, the mole with the gardener's lost watch.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "around_mole"
HILLS = [(-3.0, 1.4), (2.8, 2.0), (0.4, -2.0)]
bg = Background(top=SKY, floor=LEAF, floor_y=4.2)
bg.path([("M", -3.0, 1.4), ("Q", 0, 3.4, 2.8, 2.0), ("Q", 3.6, -1.0, 0.4, -2.0), ("Q", -3.6, -1.4, -3.0, 1.4)], width=5, color="#3E9A4A", extra='stroke-dasharray="14 16"')
B = bg.save(F, "background.svg")
def hill(xray=False):
    p = Pic(2.8, 2.0, 1.0)
    if xray:
        return p.ellipse(0, -0.1, 1.2, 0.8, "#3B2A1E", extra=f'stroke="{SKY}"')
    p.path([("M", -1.2, -0.6), ("Q", -0.6, 0.9, 0, 0.8), ("Q", 0.6, 0.9, 1.2, -0.6), ("Z",)], fill="#7A5230")
    return p
H = hill().save(F, "hill.svg")
HX = hill(True).save(F, "hill_xray.svg")
bone = Pic(1.2, 0.8); bone.rect(0, 0, 0.7, 0.18, CREAM, r=0.09).circle(-0.38, 0.08, 0.1, CREAM).circle(-0.38, -0.08, 0.1, CREAM).circle(0.38, 0.08, 0.1, CREAM).circle(0.38, -0.08, 0.1, CREAM)
BONE = bone.save(F, "bone.svg")
worm = Pic(1.2, 0.8); worm.path([("M", -0.4, 0), ("Q", -0.2, 0.25, 0, 0), ("Q", 0.2, -0.25, 0.4, 0)], width=14, color=ROSE)
WORM = worm.save(F, "worm.svg")
def mole(out=False):
    p = Pic(1.6, 1.4, 1.3 if out else 1.0)
    p.face(0, 0, 0.45, skin=DARK, mood="grin" if out else "sleep").ellipse(0, -0.12, 0.12, 0.08, ROSE, line=False)
    p.circle(0.5, -0.35, 0.18, SUN).line((0.5, -0.35), (0.5, -0.25), width=4)
    return p
MOLE = mole().save(F, "mole.svg")
MOLE2 = mole(True).save(F, "mole_out.svg")
def gardener(mood):
    p = Pic(2.2, 2.6, 1.0)
    p.body(0, -0.7, 1.8, 1.2, SEA).face(0, 0.45, 0.6, mood=mood)
    p.path([("M", -0.8, 0.7), ("Q", 0, 1.4, 0.8, 0.7), ("Z",)], fill=SAND)
    return p
G1 = gardener("worried").save(F, "gardener.svg")
G2 = gardener("grin").save(F, "gardener_happy.svg")
manager = xray_manager("Where did the mole pop out?", "mole", ["h1", "h2", "h3"], emoji="Haha")
children = [background(B)] + cover_row(
    [(c, H, HX, thing) for c, thing in zip(HILLS, (BONE, WORM, None))], cover="h", inside="x")
children += [
    xray_item("mole", MOLE, HILLS[2], (1.2, 1.2)),
    obj("first", id="first", children=[pic("gardener", G1, (-3.4, -1.8), 5)]),
    obj("success", id="success", active=False, children=[
        pic("h1", H, HILLS[0], 4), pic("h2", H, HILLS[1], 4), pic("h3", H, HILLS[2], 4),
        pic("mole", MOLE2, (HILLS[2][0], HILLS[2][1] + 0.9), 5), pic("gardener", G2, (-3.4, -1.8), 5)]),
    obj("posSuccessXray", HILLS[2], id="posSuccessXray"),
    obj("iconSuccess", (0.0, 3.6), id="iconSuccess"),
]
solution = glass_script([HILLS[1], HILLS[0], HILLS[2]])
mistake = glass_script([HILLS[1], HILLS[0], (-3.4, -1.6)])
save_level("LevelsChapterAround/Level8", "Level8", manager, children, solution, mistake)
