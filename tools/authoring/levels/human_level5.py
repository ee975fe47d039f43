# Human 5 (Drag): "Wake up the teenager". The ringing alarm clock gets nowhere; put the phone in
# his hand and he is wide awake at once.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "human_teen"
HAND, PHONE, CLOCK = (0.9, -0.3), (3.6, -3.2), (3.6, 0.9)
bg = Background(top="#3A3F6B", floor="#8B6A9E", floor_y=-2.6)
bg.rect(-3.3, 4.6, 2.2, 2.2, "#1F2248", r=0.1).circle(-3.0, 4.9, 0.4, CREAM, line=False)  # night window
bg.rect(3.6, 0.0, 1.8, 1.4, WOOD).rect(3.6, -1.5, 1.6, 1.9, WOOD)  # nightstand
B = bg.save(F, "background.svg")

def bed(awake):
    p = Pic(6.4, 3.6, 1.0)
    p.rect(0, -0.9, 6.2, 1.4, WOOD, r=0.2)
    p.rect(-2.8, 0.0, 0.4, 3.0, WOOD, r=0.15)
    p.ellipse(-1.8, 0.35, 0.9, 0.45, WHITE)
    if awake:
        p.face(-1.6, 0.9, 0.62, mood="grin")
        p.path([("M", -2.2, 1.1), ("Q", -1.6, 1.8, -1.0, 1.1), ("Q", -1.6, 1.35, -2.2, 1.1)], fill=SUN)
        p.rect(0.6, 1.2, 0.5, 0.85, INK, r=0.08).rect(0.6, 1.25, 0.36, 0.62, SKY, r=0.05, line=False)
        p.line((0.3, 0.8), (-0.9, 0.5), width=14, color=SKIN)
    else:
        p.face(-1.8, 0.55, 0.62, mood="sleep")
        p.path([("M", -2.4, 0.75), ("Q", -1.8, 1.45, -1.2, 0.75), ("Q", -1.8, 1.0, -2.4, 0.75)], fill=SUN)
        p.circle(0.9, 0.0, 0.22, SKIN)  # the open hand out of the blanket
    p.path([("M", -1.4, -0.2), ("Q", 0.5, 0.4, 3.0, 0.1), ("L", 3.0, -1.2), ("L", -1.4, -1.2), ("Z",)], fill=SEA)
    return p
BED1 = bed(False).save(F, "bed_asleep.svg")
BED2 = bed(True).save(F, "bed_awake.svg")
zz = Pic(1.2, 1.2)
zz.poly([(-0.4, 0.4), (0, 0.4), (-0.4, 0.0), (0, 0.0)], close=False, color=WHITE, width=8)
zz.poly([(0.1, -0.1), (0.4, -0.1), (0.1, -0.4), (0.4, -0.4)], close=False, color=WHITE, width=6)
ZZ = zz.save(F, "zzz.svg")
clk = Pic(1.6, 1.6)
clk.circle(-0.45, 0.5, 0.22, SUN).circle(0.45, 0.5, 0.22, SUN).circle(0, 0, 0.55, CORAL).circle(0, 0, 0.4, CREAM, line=False)
clk.line((0, 0), (0, 0.28), width=6).line((0, 0), (0.2, 0), width=6)
clk.path([("M", -0.75, 0.1), ("L", -0.7, -0.1)], width=5).path([("M", 0.75, 0.1), ("L", 0.7, -0.1)], width=5)
CLK = clk.save(F, "clock.svg")
ph = Pic(0.8, 1.2, 1.6)  # big enough to see past the tutorial hand
ph.rect(0, 0, 0.6, 1.0, INK, r=0.1).rect(0, 0.03, 0.44, 0.74, SKY, r=0.05, line=False).circle(0, -0.4, 0.04, WHITE, line=False)
PH = ph.save(F, "phone.svg")

# The phone is small: the first-time hand points at its lower corner instead of covering it.
manager = drag_manager("Wake up the teenager", hint_offset=(1.1, -1.9))
children = [
    background(B),
    pic("clock", CLK, CLOCK, 2),
    obj("first", id="first", children=[pic("bed", BED1, (-0.8, -0.3), 2), pic("zzz", ZZ, (-1.4, 1.7), 3)]),
    obj("success", id="success", active=False, children=[pic("bed", BED2, (-0.8, -0.3), 2)]),
    obj("phone", PHONE, [sprite(PH, 6), {"type": "ItemDrag"}], id="itemDrag"),
    obj("posSuccessDrag", HAND, id="posSuccessDrag"),
    obj("iconSuccess", (3.4, 3.0), id="iconSuccess"),
]
solution = stroke([PHONE, (2.0, -1.6), HAND], hold=30)
mistake = stroke([PHONE, (3.6, -1.0), (3.6, 0.2)], hold=30)
save_level("LevelsChapterHuman/Level5", "Level5", manager, children, solution, mistake)
