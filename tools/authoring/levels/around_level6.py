# Around 6 (Draw): "Fly the plane round the world". The dots ring the little globe; all the way
# round and back to the start, and the pilot lands with stickers from everywhere on her bag. A
# short hop straight across misses the far side of the world.
import math
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "around_globe"
C, R = (0.0, 0.6), 2.6
CP = [(round(C[0] + R * math.cos(math.radians(a)), 2), round(C[1] + R * math.sin(math.radians(a)), 2))
      for a in (180, 225, 270, 315, 0, 45, 90, 135, 160)]
bg = Background(top="#1E2A55", floor="#1E2A55", floor_y=-9.9)
for (x, y) in ((-4.2, 4.6), (3.8, 5.0), (-3.6, -3.0), (4.2, -2.2), (2.6, 3.9)):
    bg.circle(x, y, 0.06, CREAM, line=False)
bg.dots(CP[:-1], r=0.12, fill=SUN)
B = bg.save(F, "background.svg")
globe = Pic(4.0, 4.0, 1.0)
globe.circle(0, 0, 1.6, SEA)
globe.path([("M", -1.0, 0.9), ("Q", -0.3, 1.3, 0.1, 0.6), ("Q", -0.2, 0.0, -0.8, -0.2), ("Q", -1.4, 0.2, -1.0, 0.9), ("Z",)], fill=LEAF, width=5)
globe.path([("M", 0.4, -0.2), ("Q", 1.2, 0.0, 1.2, -0.7), ("Q", 0.7, -1.3, 0.3, -0.9), ("Z",)], fill=LEAF, width=5)
GLOBE = globe.save(F, "globe.svg")
def pilot(happy):
    p = Pic(2.0, 2.4, 1.0)
    p.body(0, -0.6, 1.6, 1.0, CORAL).face(0, 0.4, 0.55, mood="grin" if happy else "smile")
    p.rect(0, 0.85, 1.1, 0.3, WOOD, r=0.1)
    if happy:
        for (x, y, c) in ((-0.4, -0.6, SUN), (0.1, -0.5, LEAF), (0.45, -0.75, SKY)):
            p.circle(x, y, 0.14, c, extra='stroke-width="4"')
    return p
P1 = pilot(False).save(F, "pilot.svg")
P2 = pilot(True).save(F, "pilot_stickers.svg")
plane = Pic(1.8, 1.0)
plane.ellipse(0, 0, 0.75, 0.2, WHITE).poly([(-0.1, 0), (0.2, 0), (-0.2, 0.4)], fill=WHITE).poly([(-0.75, 0), (-0.55, 0), (-0.75, 0.3)], fill=CORAL)
PLANE = plane.save(F, "plane.svg")
manager = draw_manager("Fly the plane round the world", 1.2, emoji="Woaw")
children = [
    background(B),
    pic("globe", GLOBE, C, 1),
    obj("first", id="first", children=[pic("pilot", P1, (-4.0, -2.4), 2), pic("plane", PLANE, (-3.4, 0.6), 3)]),
    obj("success", id="success", active=False, children=[pic("pilot", P2, (-4.0, -2.4), 2), pic("plane", PLANE, (-2.4, -2.8), 3)]),
    obj("iconSuccess", (3.4, 3.8), id="iconSuccess"),
] + checkpoints(CP)
solution = stroke(CP, step=0.22)
mistake = stroke([CP[0], CP[4]], step=0.22)
save_level("LevelsChapterAround/Level6", "Level6", manager, children, solution, mistake)
