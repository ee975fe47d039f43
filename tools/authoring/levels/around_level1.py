# Around 1 (Draw): "Get the ant home dry". A puddle lies across the way; the dots arc round it to
# the anthill. Straight across, the line runs through the water and misses the arc.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "around_ant"
CP = [(-3.4, -2.4), (-2.8, 0.0), (-1.0, 1.6), (1.0, 1.6), (2.8, 0.0), (3.4, -2.4)]
bg = Background(top=SKY, floor="#9BD67F", floor_y=3.4)
bg.ellipse(0, -1.8, 2.4, 1.5, SEA).ellipse(-0.5, -1.4, 0.9, 0.35, SKY, line=False, extra='opacity="0.7"')
bg.path([("M", 2.6, -3.4), ("Q", 3.4, -1.6, 4.2, -3.4), ("Z",)], fill=WOOD)
bg.dots(CP[1:-1], r=0.12, fill=SUN)
B = bg.save(F, "background.svg")
def ant(mood):
    p = Pic(1.6, 1.4, 1.2)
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
crumb = Pic(0.8, 0.8); crumb.circle(0, 0, 0.25, SAND)
CR = crumb.save(F, "crumb.svg")
manager = draw_manager("Get the ant home dry", 1.2, emoji="Like")
children = [
    background(B),
    obj("first", id="first", children=[pic("ant", A1, (-3.6, -3.1), 2), pic("crumb", CR, (-3.2, -2.75), 3)]),
    obj("success", id="success", active=False, children=[pic("ant", A2, (2.6, -3.0), 2), pic("crumb", CR, (3.0, -2.65), 3)]),
    obj("iconSuccess", (0, 3.6), id="iconSuccess"),
] + checkpoints(CP)
solution = stroke(CP, step=0.22)
mistake = stroke([CP[0], CP[-1]], step=0.22)
save_level("LevelsChapterAround/Level1", "Level1", manager, children, solution, mistake)
