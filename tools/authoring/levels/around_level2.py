# Around 2 (Drag): "Send the letter to grandma". The postbox is right there, but grandma is
# waving from the window next door: hand the letter straight to her.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "around_letter"
LETTER, WINDOW, POSTBOX = (-3.4, -2.6), (2.4, 2.0), (-2.6, 0.4)
bg = Background(top=SKY, floor=STONE, floor_y=-1.6)
bg.rect(2.4, 1.6, 4.6, 6.2, ROSE).poly([(-0.1, 4.7), (2.4, 6.2), (4.9, 4.7)], fill=CORAL)
bg.rect(2.4, 2.0, 1.8, 1.6, SKY).rect(3.0, -0.7, 1.0, 1.8, WOOD)
B = bg.save(F, "background.svg")
box = Pic(1.6, 3.4, 1.0)
box.rect(0, 0.6, 1.2, 1.6, CORAL, r=0.5).rect(0, -0.9, 0.3, 1.4, INK).rect(0, 0.8, 0.8, 0.15, INK, line=False)
BOX = box.save(F, "postbox.svg")
def granny(mood):
    p = Pic(1.8, 1.6, 1.0)
    p.face(0, 0, 0.55, mood=mood, blush=mood == "grin").circle(0, 0.6, 0.28, "#E6E9EE")
    return p
G1 = granny("smile").save(F, "granny.svg")
G2 = granny("grin").save(F, "granny_letter.svg")
let = Pic(1.4, 1.0, 1.4)  # big enough to see past the tutorial hand
let.rect(0, 0, 1.1, 0.7, WHITE, r=0.05).poly([(-0.55, 0.35), (0, -0.05), (0.55, 0.35)], width=5)
heart(let, 0.3, -0.15, 0.1)
LET = let.save(F, "letter.svg")
def kid(mood):
    p = Pic(2.0, 2.6, 1.0)
    p.body(0, -0.7, 1.6, 1.2, LEAF).face(0, 0.5, 0.6, mood=mood)
    return p
K1 = kid("smile").save(F, "kid.svg")
K2 = kid("grin").save(F, "kid_happy.svg")
manager = drag_manager("Send the letter to grandma", hide_item=False, emoji="Like")
children = [
    background(B),
    pic("postbox", BOX, POSTBOX, 2),
    obj("first", id="first", children=[pic("granny", G1, (2.4, 2.0), 2), pic("kid", K1, (-0.6, -2.4), 2)]),
    obj("success", id="success", active=False, children=[pic("granny", G2, (2.4, 2.0), 2), pic("kid", K2, (-0.6, -2.4), 2)]),
    obj("letter", LETTER, [sprite(LET, 6), {"type": "ItemDrag"}], id="itemDrag"),
    obj("posSuccessDrag", (WINDOW[0] - 0.5, WINDOW[1] - 0.4), id="posSuccessDrag"),
    obj("iconSuccess", (0.0, 3.6), id="iconSuccess"),
]
solution = stroke([LETTER, (0, 0.0), (WINDOW[0] - 0.5, WINDOW[1] - 0.4)], hold=30)
mistake = stroke([LETTER, (POSTBOX[0], POSTBOX[1] + 0.8)], hold=30)
save_level("LevelsChapterAround/Level2", "Level2", manager, children, solution, mistake)
