# Human 7 (Draw): "Dad needs a tie for the interview". The dots outline a tie on his shirt; go
# all the way round and back to the knot and he is the smartest man in the waiting room. A plain
# line down his shirt misses both edges of the tie.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "human_tie"
CP = [(-0.45, 1.3), (0.45, 1.3), (0.85, -1.9), (0.0, -3.0), (-0.85, -1.9), (-0.45, 0.5)]
bg = Background(top="#CFE6F5", floor=STONE, floor_y=-3.8)
bg.rect(3.8, 3.6, 1.6, 2.0, WHITE, r=0.1).circle(3.8, 3.8, 0.5, "none")  # the office clock
bg.line((3.8, 3.8), (3.8, 4.1), width=6).line((3.8, 3.8), (4.05, 3.8), width=6)
B = bg.save(F, "background.svg")
def dad(mood, tie):
    p = Pic(6.0, 9.0, 1.0)
    p.path([("M", -2.8, -4.4), ("Q", -2.8, 2.0, 0, 2.0), ("Q", 2.8, 2.0, 2.8, -4.4), ("Z",)], fill=WHITE)
    p.poly([(-1.0, 1.9), (0, 1.1), (1.0, 1.9)], fill=WHITE)
    p.face(0, 3.2, 1.2, mood=mood, blush=False)
    p.path([("M", -1.15, 3.5), ("Q", 0, 5.0, 1.15, 3.5), ("Q", 0.3, 4.0, -1.15, 3.5)], fill=INK)
    if tie:
        p.poly([(-0.45, 1.3), (0.45, 1.3), (0.85, -1.9), (0, -3.0), (-0.85, -1.9)], fill=CORAL)
        p.rect(0, 1.3, 0.9, 0.45, CORAL, r=0.1)
        p.line((-0.4, -0.6), (0.5, -0.2), width=10, color=SUN).line((-0.6, -1.6), (0.7, -1.1), width=10, color=SUN)
    else:
        p.dots([(x, y - 0.0) for (x, y) in CP], r=0.12, fill=ROSE, opacity=0.9)
        p.poly([(-0.45, 1.3), (0.45, 1.3), (0.85, -1.9), (0, -3.0), (-0.85, -1.9)], extra='opacity="0.25" stroke-dasharray="20 22"')
        p.path([("M", 1.4, 3.8), ("Q", 1.6, 3.4, 1.45, 3.2)], width=6, color=SEA)  # sweat
    return p
D1 = dad("worried", False).save(F, "dad_worried.svg")
D2 = dad("grin", True).save(F, "dad_smart.svg")
manager = draw_manager("Dad needs a tie for the interview", 1.2, emoji="Like")
children = [
    background(B),
    obj("first", id="first", children=[pic("dad", D1, (0, 0), 1)]),
    obj("success", id="success", active=False, children=[pic("dad", D2, (0, 0), 1)]),
    obj("iconSuccess", (2.6, 1.6), id="iconSuccess"),
] + checkpoints(CP)
solution = stroke(CP + [(-0.45, 1.1)], step=0.22)
mistake = stroke([(0.0, 1.3), (0.0, -3.0)], step=0.22)
save_level("LevelsChapterHuman/Level7", "Level7", manager, children, solution, mistake)
