# Around 3 (Xray): "Which suitcase has the passport?" Three cases on the airport belt: beach
# clothes, a stowaway cat, and the passport. The traveller catches his flight.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "around_cases"
CASES = [(-3.3, 0.6), (0.0, 0.6), (3.3, 0.6)]  # all three on the belt
bg = Background(top="#DDE6EE", floor=STONE, floor_y=-1.6)
bg.rect(0, -0.6, 11, 0.5, INK, line=False)
B = bg.save(F, "background.svg")
def case(col, xray=False):
    p = Pic(2.8, 2.4, 1.0)
    if xray:
        return p.rect(0, -0.1, 2.4, 1.7, "#20304A", r=0.2, extra=f'stroke="{SKY}"')
    p.rect(0, 0.95, 0.9, 0.3, "none", r=0.1).rect(0, -0.1, 2.4, 1.7, col, r=0.2).line((-0.6, 0.75), (-0.6, -0.95), width=6).line((0.6, 0.75), (0.6, -0.95), width=6)
    return p
arts = [(case(c).save(F, f"case{i}.svg"), case(c, True).save(F, f"case{i}_xray.svg")) for i, c in enumerate((CORAL, PLUM, SUN))]
shirt = Pic(1.4, 1.2); shirt.poly([(-0.5, 0.4), (0.5, 0.4), (0.4, -0.4), (-0.4, -0.4)], fill=LEAF).circle(0, 0, 0.1, SUN, line=False)
SHIRT = shirt.save(F, "shirt.svg")
cat = Pic(1.4, 1.2); cat.poly([(-0.4, 0.2), (-0.3, 0.5), (-0.1, 0.35)], fill=STONE).poly([(0.4, 0.2), (0.3, 0.5), (0.1, 0.35)], fill=STONE).face(0, 0, 0.42, skin=STONE, mood="smug")
CAT = cat.save(F, "cat.svg")
pp = Pic(1.4, 1.4, 1.2); pp.rect(0, 0, 0.8, 1.0, SEA, r=0.08).circle(0, 0.1, 0.22, "none", extra=f'stroke="{SUN}" stroke-width="6"')
PP = pp.save(F, "passport.svg")
def traveller(mood):
    p = Pic(2.4, 3.0, 1.0)
    p.body(0, -0.9, 1.8, 1.2, SEA).face(0, 0.4, 0.65, mood=mood)
    p.path([("M", -0.7, 0.7), ("Q", 0, 1.3, 0.7, 0.7), ("L", 1.0, 0.6), ("Z",)], fill=SAND)
    return p
T1 = traveller("worried").save(F, "traveller.svg")
T2 = traveller("grin").save(F, "traveller_happy.svg")
plane = Pic(2.4, 1.0); plane.ellipse(0, 0, 1.0, 0.25, WHITE).poly([(-0.2, 0), (0.2, 0), (-0.3, 0.45)], fill=WHITE).poly([(-1.0, 0), (-0.8, 0), (-1.0, 0.35)], fill=WHITE)
PLANE = plane.save(F, "plane.svg")
manager = xray_manager("Which suitcase has the passport?", "passport", ["c1", "c2", "c3"])
children = [background(B)] + cover_row(
    [(c, cover, inside, thing) for c, (cover, inside), thing in zip(CASES, arts, (SHIRT, CAT, None))], cover="c", inside="x")
children += [
    xray_item("passport", PP, CASES[2], (1.2, 1.2)),
    obj("first", id="first", children=[pic("traveller", T1, (-1.0, -2.6), 5)]),
    obj("success", id="success", active=False, children=[
        pic("c1", arts[0][0], CASES[0], 4), pic("c2", arts[1][0], CASES[1], 4),
        pic("traveller", T2, (-1.0, -2.6), 5), pic("passport", PP, (0.4, -2.4), 6), pic("plane", PLANE, (2.8, 4.4), 1)]),
    obj("posSuccessXray", CASES[2], id="posSuccessXray"),
    obj("iconSuccess", (3.4, 3.0), id="iconSuccess"),
]
solution = glass_script([CASES[0], CASES[1], CASES[2]])
mistake = glass_script([CASES[0], CASES[1], (-1.0, -2.2)])
save_level("LevelsChapterAround/Level3", "Level3", manager, children, solution, mistake)
