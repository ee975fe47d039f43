# Around 7 (Drag, move out): "Find a way round the mountain". The road ends at a boulder; the
# wheel tracks go in under it. Roll it well out of the way: behind it is a tunnel, and the bus
# honks through.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "around_tunnel"
ROCK = (1.2, -0.4)
bg = Background(top=SKY, floor="#9BD67F", floor_y=-1.6)
bg.poly([(-1.6, -1.6), (2.0, 4.6), (6.2, -1.6)], fill=STONE).poly([(1.4, 3.6), (2.0, 4.6), (2.6, 3.6)], fill=WHITE)
bg.rect(-2.4, -2.2, 7.2, 0.9, "#6B6B7A", line=False)
for x in (-5.0, -3.6, -2.2, -0.8):
    bg.line((x, -2.2), (x + 0.6, -2.2), width=6, color=WHITE)
bg.path([("M", 1.2, -1.9), ("Q", 1.2, 0.9, 2.8, 0.9), ("Q", 4.0, 0.9, 4.0, -1.9), ("Z",)], fill=INK)  # the tunnel
B = bg.save(F, "background.svg")
rock = Pic(4.4, 3.6, 1.0)
rock.path([("M", -1.9, -1.5), ("Q", -2.1, 0.8, -0.6, 1.5), ("Q", 1.2, 1.8, 1.9, 0.4), ("Q", 2.2, -0.8, 1.8, -1.5), ("Z",)], fill="#8C8478")
rock.line((-0.8, 0.6), (-0.3, 0.2), width=5).line((0.6, -0.5), (1.0, -0.9), width=5)
ROCKP = rock.save(F, "boulder.svg")
def bus(happy):
    p = Pic(3.8, 2.2, 1.0)
    p.rect(0, 0.1, 3.4, 1.4, SUN, r=0.3)
    for x in (-1.0, -0.2, 0.6):
        p.rect(x, 0.35, 0.6, 0.5, SKY, r=0.1)
    p.rect(1.4, 0.35, 0.4, 0.5, SKY, r=0.1).circle(-0.9, -0.65, 0.3, INK).circle(0.9, -0.65, 0.3, INK)
    if happy:
        p.face(1.35, 0.35, 0.0001, mood="grin") if False else None
        p.path([("M", -1.0, 0.25), ("Q", -0.7, 0.05, -0.4, 0.25)], width=5)
    else:
        p.path([("M", -1.0, 0.15), ("Q", -0.7, 0.35, -0.4, 0.15)], width=5)
    return p
BUS1 = bus(False).save(F, "bus_stuck.svg")
BUS2 = bus(True).save(F, "bus_happy.svg")
honk = Pic(1.4, 1.2)
for i in range(3):
    honk.path([("M", -0.3 + i * 0.25, 0.4), ("Q", 0.0 + i * 0.25, 0.0, -0.3 + i * 0.25, -0.4)], width=6, color=CORAL)
HONK = honk.save(F, "honk.svg")
manager = drag_manager("Find a way round the mountain", hide_item=False, move_out=True, emoji="Woaw")
children = [
    background(B),
    obj("first", id="first", children=[pic("bus", BUS1, (-3.0, -1.3), 2)]),
    obj("success", id="success", active=False, children=[pic("bus", BUS2, (2.4, -1.3), 2), pic("honk", HONK, (4.6, -0.6), 3)]),
    obj("boulder", ROCK, [sprite(ROCKP, 6), {"type": "ItemDrag"}], id="itemDrag"),
    obj("posSuccessDrag", ROCK, id="posSuccessDrag"),
    obj("iconSuccess", (-2.4, 2.6), id="iconSuccess"),
]
solution = stroke([ROCK, (-0.6, -2.4), (-3.4, -3.4)], hold=30)
mistake = stroke([ROCK, (-0.4, 0.4)], hold=30)
save_level("LevelsChapterAround/Level7", "Level7", manager, children, solution, mistake)
