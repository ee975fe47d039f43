# Cheating 4 (Drag): "Win the staring contest". Put the sunglasses on the boy, not the rival: he
# naps happily behind them while she blinks first.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "cheat_stare"
EYES, SHADES, RIVAL = (-2.2, 1.35), (2.6, -3.2), (2.2, 1.35)
bg = Background(top="#FFE7A8", floor=SAND, floor_y=-1.6, band=CREAM)
bg.rect(0, -1.3, 10, 0.5, WOOD)
B = bg.save(F, "background.svg")
def kid(mood, col, hair, shades=False, sleep=False):
    p = Pic(3.0, 4.0, 1.2)
    p.body(0, -1.0, 2.0, 1.4, col)
    p.face(0, 0.55, 0.8, mood="sleep" if sleep else mood)
    p.path([("M", -0.8, 0.7), ("Q", 0, 1.8, 0.8, 0.7), ("Q", 0, 1.1, -0.8, 0.7)], fill=hair)
    if shades:
        p.rect(-0.3, 0.65, 0.5, 0.32, INK, r=0.1).rect(0.3, 0.65, 0.5, 0.32, INK, r=0.1).line((-0.1, 0.7), (0.1, 0.7), width=6)
    return p
K1 = kid("cross", SEA, DARK).save(F, "boy.svg")
K2 = kid("smile", SEA, DARK, shades=True, sleep=True).save(F, "boy_shades.svg")
G1 = kid("cross", ROSE, SUN).save(F, "girl.svg")
G2 = kid("o", ROSE, SUN).save(F, "girl_blinks.svg")
sh = Pic(1.4, 0.6, 1.8)  # big enough to see past the tutorial hand
sh.rect(-0.3, 0, 0.5, 0.32, INK, r=0.1).rect(0.3, 0, 0.5, 0.32, INK, r=0.1).line((-0.1, 0.05), (0.1, 0.05), width=6)
SH = sh.save(F, "shades.svg")
zz = Pic(1.0, 1.0)
zz.poly([(-0.3, 0.3), (0.1, 0.3), (-0.3, -0.1), (0.1, -0.1)], close=False, width=8, color=PLUM)
ZZ = zz.save(F, "zzz.svg")
manager = drag_manager("Win the staring contest")
children = [
    background(B),
    obj("first", id="first", children=[pic("boy", K1, (-2.2, 0.7), 2), pic("girl", G1, RIVAL[:1] + (0.7,), 2)]),
    obj("success", id="success", active=False, children=[pic("boy", K2, (-2.2, 0.7), 2), pic("girl", G2, (2.2, 0.7), 2),
                                                        pic("zzz", ZZ, (-0.9, 2.6), 3)]),
    obj("shades", SHADES, [sprite(SH, 6), {"type": "ItemDrag"}], id="itemDrag"),
    obj("posSuccessDrag", EYES, id="posSuccessDrag"),
    obj("iconSuccess", (0, 3.6), id="iconSuccess"),
]
solution = stroke([SHADES, (0, -1.0), EYES], hold=30)
mistake = stroke([SHADES, RIVAL], hold=30)
save_level("LevelsChapterCheating/Level4", "Level4", manager, children, solution, mistake)
