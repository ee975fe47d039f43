# Cheating 1 (Draw): "Win the race by any means". The track runs the long way round the park;
# the dots run through the gaps in the hedges, a shortcut straight to the finish tape.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "cheat_race"
CP = [(-3.4, -3.1), (2.6, -1.2), (-2.6, 1.1), (2.4, 3.2)]
bg = Background(top=LEAF, floor=LEAF, floor_y=-9.9)
bg.rect(0, 0.2, 11.4, 8.8, "none", r=0.8, extra=f'stroke="{STONE}" stroke-width="60" opacity="0.8"')  # the long track
for (y, gap) in ((-1.2, 2.6), (1.1, -2.6)):
    for (a, b) in ((-5.0, gap - 0.75), (gap + 0.75, 5.0)):
        if b > a:
            bg.rect((a + b) / 2, y, b - a, 0.7, "#3E9A4A", r=0.3)
bg.line((1.6, 3.6), (3.2, 3.6), width=10, color=WHITE)
bg.dots(CP[1:3], r=0.12, fill=SUN)
B = bg.save(F, "background.svg")
def runner(mood, arms_up=False):
    p = Pic(1.6, 2.2, 1.0)
    p.rect(0, -0.45, 0.8, 0.8, CORAL, r=0.2)
    p.rect(-0.05, -0.5, 0.35, 0.3, WHITE, line=False)
    p.line((-0.25, -0.85), (-0.35, -1.0), width=10).line((0.25, -0.85), (0.35, -1.0), width=10)
    if arms_up:
        p.line((-0.4, -0.2), (-0.7, 0.5), width=10).line((0.4, -0.2), (0.7, 0.5), width=10)
    p.face(0, 0.45, 0.45, mood=mood)
    return p
R1 = runner("smug").save(F, "runner.svg")
R2 = runner("grin", True).save(F, "runner_wins.svg")
rivals = Pic(2.6, 1.4, 1.0)
for i, c in enumerate((SEA, PLUM)):
    rivals.rect(-0.6 + i * 1.2, -0.3, 0.7, 0.6, c, r=0.15).face(-0.6 + i * 1.2, 0.3, 0.35, mood="o")
RV = rivals.save(F, "rivals.svg")
tape = Pic(2.0, 0.6)
tape.line((-0.9, 0), (0.9, 0), width=10, color=CORAL)
TAPE = tape.save(F, "tape.svg")
flag = Pic(1.2, 1.6)
flag.line((-0.4, -0.7), (-0.4, 0.7), width=8).rect(0.05, 0.4, 0.8, 0.55, WHITE).rect(-0.15, 0.53, 0.3, 0.27, INK, line=False).rect(0.25, 0.27, 0.3, 0.27, INK, line=False)
FLAG = flag.save(F, "flag.svg")
manager = draw_manager("Win the race by any means", 1.2, emoji="Haha")
children = [
    background(B),
    pic("flag", FLAG, (4.0, 4.2), 1),
    obj("first", id="first", children=[pic("runner", R1, (-4.4, -3.3), 3), pic("rivals", RV, (-3.8, -1.9), 2),
                                       pic("tape", TAPE, (2.4, 3.6), 1)]),
    obj("success", id="success", active=False, children=[pic("runner", R2, (2.4, 3.1), 3), pic("rivals", RV, (4.3, -3.0), 2)]),
    obj("iconSuccess", (0.0, 0.0), id="iconSuccess"),
] + checkpoints(CP)
solution = stroke(CP, step=0.22)
mistake = stroke([CP[0], CP[-1]], step=0.22)
save_level("LevelsChapterCheating/Level1", "Level1", manager, children, solution, mistake)
