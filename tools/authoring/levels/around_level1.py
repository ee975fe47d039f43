# Around 1 (Draw): "Get the ant home dry". The ant hauls a slice of cake twice its size; across the
# way lies a puddle where a frog waits, grinning, for lunch. The dots arc round it to the anthill
# and the frog sulks. Straight across, the line runs through the water and misses the arc.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "around_ant"
CP = [(-3.4, -2.4), (-2.8, 0.0), (-1.0, 1.6), (1.0, 1.6), (2.8, 0.0), (3.4, -2.4)]
bg = Background(top=SKY, floor="#9BD67F", floor_y=3.4)
bg.ellipse(0, -1.8, 2.4, 1.5, SEA).ellipse(-0.9, -1.2, 0.8, 0.3, SKY, line=False, extra='opacity="0.7"')
bg.path([("M", 2.5, -3.4), ("Q", 3.4, -1.4, 4.3, -3.4), ("Z",)], fill=WOOD)  # the anthill, with its door
bg.path([("M", 3.15, -3.4), ("Q", 3.4, -2.8, 3.65, -3.4), ("Z",)], fill=INK)
for (x, y) in ((-4.6, -0.8), (4.7, 0.9), (-4.2, 2.2), (0.3, 2.6)):  # blades of grass
    bg.path([("M", x - 0.2, y), ("L", x - 0.3, y + 0.5), ("M", x, y), ("L", x, y + 0.6), ("M", x + 0.2, y), ("L", x + 0.32, y + 0.45)], width=6, color="#4E9E4E")
bg.dots(CP[1:-1], r=0.14, fill=WHITE, opacity=0.95)
B = bg.save(F, "background.svg")
def ant(mood):
    p = Pic(1.6, 1.4, 1.5)
    for x in (-0.45, 0.05):
        p.circle(x, -0.1, 0.25, INK)
    p.circle(0.5, 0.05, 0.28, INK)
    for x in (-0.4, 0.0, 0.3):
        p.line((x, -0.3), (x - 0.1, -0.55), width=5)
    p.line((0.6, 0.3), (0.75, 0.6), width=5)
    if mood == "happy":
        p.path([("M", 0.42, -0.02), ("Q", 0.55, -0.12, 0.66, -0.02)], width=4, color=WHITE)
    else:
        p.path([("M", 0.42, -0.08), ("Q", 0.55, 0.0, 0.66, -0.08)], width=4, color=WHITE)
    p.circle(0.55, 0.12, 0.05, WHITE, line=False)
    return p
A1 = ant("worried").save(F, "ant.svg")
A2 = ant("happy").save(F, "ant_home.svg")
# the ant's load: a crumb of cake twice its size
crumb = Pic(1.6, 1.4, 1.5); crumb.poly([(-0.6, -0.4), (0.6, -0.4), (0.45, 0.35), (-0.5, 0.3)], fill="#E0A860").rect(0, 0.38, 1.05, 0.22, ROSE, r=0.08, line=False)
crumb.circle(0.1, 0.62, 0.12, CORAL)
CR = crumb.save(F, "crumb.svg")
# in the puddle: a frog with only its eyes and grin above the water, waiting for lunch
def frog(hungry):
    p = Pic(2.2, 1.4, 1.5)
    p.path([("M", -0.9, -0.35), ("Q", -0.9, 0.45, 0, 0.45), ("Q", 0.9, 0.45, 0.9, -0.35), ("Z",)], fill=LEAF)
    for sx in (-1, 1):
        p.circle(sx * 0.45, 0.45, 0.25, LEAF).circle(sx * 0.45, 0.45, 0.12, WHITE, line=False)
        p.circle(sx * 0.45 + (0.0 if hungry else 0.0), 0.43 if hungry else 0.4, 0.07, INK, line=False)
    if hungry:
        p.path([("M", -0.55, 0.05), ("Q", 0, -0.3, 0.55, 0.05)], width=6).path([("M", 0.1, -0.12), ("Q", 0.3, -0.35, 0.15, -0.5)], width=8, color=CORAL)
    else:
        p.path([("M", -0.4, -0.12), ("Q", 0, 0.08, 0.4, -0.12)], width=6)
        for sx in (-1, 1):
            p.line((sx * 0.6, 0.72), (sx * 0.3, 0.62), width=6)
    p.path([("M", -1.1, -0.35), ("Q", -0.55, -0.2, 0, -0.35), ("Q", 0.55, -0.2, 1.1, -0.35)], width=8, color=WHITE)
    return p
FROG = frog(True).save(F, "frog_hungry.svg")
FROG2 = frog(False).save(F, "frog_sulks.svg")
manager = draw_manager("Get the ant home dry", 1.2, emoji="Like")
children = [
    background(B),
    obj("first", id="first", children=[pic("frog", FROG, (0.2, -1.75), 1), pic("ant", A1, (-3.6, -3.0), 2),
                                       pic("crumb", CR, (-4.05, -2.2), 1)]),
    obj("success", id="success", active=False, children=[pic("frog", FROG2, (0.2, -1.75), 1), pic("ant", A2, (2.3, -3.0), 2),
                                                         pic("crumb", CR, (1.85, -2.2), 1)]),
    obj("iconSuccess", (0, 3.6), id="iconSuccess"),
] + checkpoints(CP)
solution = stroke(CP, step=0.22)
mistake = stroke([CP[0], CP[-1]], step=0.22)
save_level("LevelsChapterAround/Level1", "Level1", manager, children, solution, mistake)
