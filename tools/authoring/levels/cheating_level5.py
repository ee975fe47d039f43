# Cheating 5 (Xray): "Who is hiding the aces?" Three card players, three tall hats. The glass finds
# a pigeon, a sandwich, and under sweet grandma's hat a fan of aces.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "cheat_aces"
P = [(-3.4, 0.2), (0.0, 0.2), (3.4, 0.2)]
def hat(c): return (c[0], round(c[1] + 2.35, 2))
bg = Background(top="#2F5D50", floor="#1F3F36", floor_y=-2.0)
bg.rect(0, 5.3, 6, 0.3, SUN, line=False, extra='opacity="0.4"')
B = bg.save(F, "background.svg")
def player(i, mood):
    p = Pic(3.0, 3.0, 1.0)
    p.body(0, -0.8, 2.2, 1.4, (SEA, CORAL, PLUM)[i])
    p.face(0, 0.5, 0.75, mood=mood, blush=mood == "grin")
    if i == 2:
        p.circle(-0.26, 0.6, 0.18, "none", extra='stroke-width="5"').circle(0.26, 0.6, 0.18, "none")
    return p
def tophat(i, xray=False):
    p = Pic(2.2, 2.2, 1.0)
    if xray:
        p.rect(0, 0.1, 1.4, 1.6, "none", r=0.05, extra=f'stroke="{SKY}" stroke-dasharray="16 12"')
        return p
    p.rect(0, 0.1, 1.4, 1.6, (INK, "#5A3A2A", ROSE)[i], r=0.05).rect(0, -0.75, 2.0, 0.3, (INK, "#5A3A2A", ROSE)[i], r=0.1)
    p.rect(0, -0.4, 1.4, 0.28, (CORAL, SUN, WHITE)[i], line=False)
    return p
arts = [(player(i, "smug").save(F, f"player{i}.svg"), tophat(i).save(F, f"hat{i}.svg"),
         tophat(i, True).save(F, f"hat{i}_xray.svg")) for i in range(3)]
GRAN2 = player(2, "grin").save(F, "player2_caught.svg")
bird = Pic(1.2, 1.0, 1.0); bird.ellipse(0, -0.1, 0.45, 0.3, STONE).circle(0.3, 0.2, 0.2, STONE).circle(0.35, 0.25, 0.04, INK, line=False)
BIRD = bird.save(F, "pigeon.svg")
sand = Pic(1.2, 0.9, 1.0); sand.poly([(-0.45, -0.25), (0.45, -0.25), (0, 0.3)], fill=SAND).line((-0.35, -0.15), (0.35, -0.15), width=8, color=LEAF)
SAND_ = sand.save(F, "sandwich.svg")
aces = Pic(1.4, 1.3, 1.5)
for j, a in enumerate((-0.35, 0, 0.35)):
    aces.rect(a, 0 + abs(a) * -0.2, 0.55, 0.8, WHITE, r=0.08)
    heart(aces, a, 0.02 + abs(a) * -0.2, 0.13, CORAL)
ACES = aces.save(F, "aces.svg")
table = Pic(11.4, 2.2, 1.0)
table.ellipse(0, 0.3, 5.6, 0.8, "#3E9A4A")
for j, x in enumerate((-3.4, 0, 3.4)):
    table.rect(x + 0.5, 0.3, 0.5, 0.35, WHITE, r=0.05)
TABLE = table.save(F, "table.svg")
manager = xray_manager("Who is hiding the aces?", "aces", ["hat1", "hat2", "hat3"])
children = [background(B), pic("table", TABLE, (0, -1.6), 6)]
for i, c in enumerate(P):
    children += [pic(f"player{i+1}", arts[i][0], c, 1) if i < 2 else obj("first", id="first", children=[pic("player3", arts[2][0], c, 1)]),
                 masked(f"hat{i+1}", arts[i][1], hat(c), 4, False, id=f"hat{i+1}"),
                 masked(f"xray{i+1}", arts[i][2], hat(c), 2, True)]
    if i < 2:
        children.append(masked(f"thing{i+1}", (BIRD, SAND_)[i], hat(c), 3, True))
children += [
    xray_item("aces", ACES, hat(P[2]), (1.3, 1.3)),
    obj("success", id="success", active=False, children=[
        pic("player3", GRAN2, P[2], 1), pic("hat3", arts[2][1], (P[2][0] + 0.9, P[2][1] + 3.6), 4),
        pic("aces", ACES, (P[2][0] - 0.2, P[2][1] + 2.2), 5)]),
    obj("posSuccessXray", hat(P[2]), id="posSuccessXray"),
    obj("iconSuccess", (0.0, 4.6), id="iconSuccess"),
]
solution = glass_script([hat(P[0]), hat(P[1]), hat(P[2])])
mistake = glass_script([hat(P[0]), hat(P[1]), (1.0, -1.6)])
save_level("LevelsChapterCheating/Level5", "Level5", manager, children, solution, mistake)
