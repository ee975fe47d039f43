# Cheating 3 (Search, with a decoy): "Find the cheat sheet". The paper plane on the desk is only
# a paper plane; the notes are tucked in the boy's sock, one corner showing. Caught, he blushes.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "cheat_sheet"
SOCK = (-0.9, -2.6)
bg = Background(top="#E9E2D0", floor="#B98A5A", floor_y=-3.2, band=CREAM)
bg.rect(0, 4.2, 7.0, 2.2, "#2F5D50", r=0.1)  # blackboard
for i, y in enumerate((4.7, 4.2, 3.7)):
    bg.line((-2.8, y), (-0.2 + i * 0.6, y), width=8, color=WHITE)
bg.circle(2.2, 4.2, 0.5, "none", extra=f'stroke="{WHITE}"')
B = bg.save(F, "background.svg")
def boy(mood):
    p = Pic(3.4, 5.0, 1.0)
    p.line((-0.5, -1.2), (-0.9, -2.3), width=26, color=SEA).line((0.5, -1.2), (0.6, -2.3), width=26, color=SEA)
    p.rect(-0.95, -2.55, 0.45, 0.4, WHITE, r=0.08).rect(0.6, -2.55, 0.45, 0.4, WHITE, r=0.08)
    p.ellipse(-1.1, -2.85, 0.4, 0.18, INK).ellipse(0.75, -2.85, 0.4, 0.18, INK)
    p.body(0, -0.4, 2.0, 1.8, CORAL)
    p.face(0, 1.2, 0.75, mood=mood, look=0.12 if mood == "smug" else 0, blush=mood == "grin")
    p.path([("M", -0.75, 1.35), ("Q", 0, 2.3, 0.75, 1.35), ("Q", 0, 1.7, -0.75, 1.35)], fill=WOOD)
    return p
# the boy's picture is centred on (-0.9 + 0.9, ...) so that its left sock sits at SOCK
BOY_POS = (0.0, -0.3)
B1 = boy("smug").save(F, "boy_smug.svg")
B2 = boy("grin").save(F, "boy_caught.svg")
desk = Pic(4.6, 2.2, 1.0)
desk.rect(0, 0.5, 4.4, 0.4, WOOD).line((-1.9, 0.3), (-1.9, -1.0), width=14).line((1.9, 0.3), (1.9, -1.0), width=14)
DESK = desk.save(F, "desk.svg")
plane = Pic(1.6, 1.0)
plane.poly([(-0.7, 0), (0.7, 0.25), (-0.3, -0.3)], fill=WHITE).line((-0.7, 0), (0.7, 0.25), width=5)
PLANE = plane.save(F, "plane.svg")
note = Pic(1.0, 1.1)
note.rect(0, 0, 0.7, 0.9, WHITE, r=0.05)
for y in (0.25, 0.05, -0.15):
    note.line((-0.22, y), (0.22, y), width=5, color=SEA)
NOTE = note.save(F, "notes.svg")
teacher = Pic(2.2, 2.6, 1.0)
teacher.body(0, -0.7, 1.8, 1.2, PLUM).face(0, 0.5, 0.6, mood="cross")
teacher.circle(-0.22, 0.58, 0.17, "none", extra='stroke-width="5"').circle(0.22, 0.58, 0.17, "none")
TEACHER = teacher.save(F, "teacher.svg")
manager = search_manager("Find the cheat sheet", ["notes"], remove=["boySmug"])
children = [
    background(B),
    pic("teacher", TEACHER, (3.6, 1.8), 1),
    pic("boyCaught", B2, BOY_POS, 2),
    pic("boySmug", B1, BOY_POS, 3, id="boySmug"),
    pic("desk", DESK, (0.3, -0.9), 4),
    pic("plane", PLANE, (1.5, -0.05), 5),
    search_item("notes", NOTE, (SOCK[0] - 0.05, SOCK[1] + 0.15), (1.0, 1.0), order=2),
    slots((-3.0, -3.5)),
    obj("iconSuccess", (-3.0, 2.4), id="iconSuccess"),
]
tgt = (SOCK[0] - 0.05, SOCK[1] + 0.15)
solution = glass_script([(1.5, -0.05), (-1.8, 0.4), tgt])
mistake = glass_script([(1.5, -0.05), (-1.8, 0.4), (0.0, 4.2)])
save_level("LevelsChapterCheating/Level3", "Level3", manager, children, solution, mistake)
