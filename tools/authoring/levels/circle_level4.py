# Circle 4 (Drag): "The hamster needs a break". It runs and runs in its wheel; push the pencil
# through the spokes and the wheel stops: the hamster snoozes in it like a hammock.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "circle_hamster"
HUB, PENCIL, BOWL = (-0.6, 0.4), (3.0, -3.2), (3.2, -0.6)
bg = Background(top="#F3E3FF", floor=SAND, floor_y=-2.4)
B = bg.save(F, "background.svg")
def wheel(asleep):
    p = Pic(6.0, 6.4, 1.0)
    p.poly([(-0.6, -2.8), (0, 0), (0.6, -2.8)], width=10, color=STONE)
    p.circle(0, 0, 2.4, "none", extra='stroke-width="16"')
    for a in range(0, 180, 30):
        import math
        dx, dy = 2.3 * math.cos(math.radians(a)), 2.3 * math.sin(math.radians(a))
        p.line((-dx, -dy), (dx, dy), width=4, color=STONE)
    if asleep:
        p.ellipse(0, -1.9, 0.8, 0.45, "#E8A55A").face(-0.3, -1.7, 0.42, skin="#E8A55A", mood="sleep")
    else:
        p.ellipse(0.4, -1.8, 0.75, 0.5, "#E8A55A").face(-0.1, -1.6, 0.42, skin="#E8A55A", mood="worried")
        for y in (-1.4, -1.8, -2.2):
            p.line((1.3, y), (1.8, y), width=5, color=INK)
    return p
W1 = wheel(False).save(F, "wheel_running.svg")
W2 = wheel(True).save(F, "wheel_stopped.svg")
pen = Pic(2.4, 0.6, 1.4)  # big enough to see past the tutorial hand
pen.poly([(-1.0, 0.15), (0.7, 0.15), (1.0, 0), (0.7, -0.15), (-1.0, -0.15)], fill=SUN).rect(-1.0, 0, 0.2, 0.3, ROSE, line=False)
PEN = pen.save(F, "pencil.svg")
bowl = Pic(1.6, 1.0)
bowl.path([("M", -0.6, 0.1), ("Q", 0, -0.5, 0.6, 0.1), ("Z",)], fill=SEA).circle(-0.15, 0.2, 0.1, SUN).circle(0.15, 0.2, 0.1, SUN)
BW = bowl.save(F, "seeds.svg")
manager = drag_manager("The hamster needs a break", hide_item=False, emoji="Like")
children = [
    background(B),
    pic("seeds", BW, BOWL, 2),
    obj("first", id="first", children=[pic("wheel", W1, (-0.6, 0.4), 2)]),
    obj("success", id="success", active=False, children=[pic("wheel", W2, (-0.6, 0.4), 2)]),
    obj("pencil", PENCIL, [sprite(PEN, 6), {"type": "ItemDrag"}], id="itemDrag"),
    obj("posSuccessDrag", HUB, id="posSuccessDrag"),
    obj("iconSuccess", (3.0, 2.6), id="iconSuccess"),
]
solution = stroke([PENCIL, (1.4, -1.4), HUB], hold=30)
mistake = stroke([PENCIL, BOWL], hold=30)
save_level("LevelsChapterCircle/Level4", "Level4", manager, children, solution, mistake)
