# Cheating 7 (Drag): "Catch the biggest fish". Nothing bites all day; hang the fishmonger's prize
# fish on the hook and the angler poses for the photo.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "cheat_fish"
HOOK, FISH, BUCKET = (1.6, -2.2), (-3.4, 3.6), (-2.6, -0.6)
bg = Background(top=SKY, floor=SEA, floor_y=-0.9)
bg.rect(-3.0, -0.3, 6.0, 0.5, WOOD)  # the pier
bg.rect(-3.6, 3.3, 3.0, 2.4, WHITE, r=0.2).rect(-3.6, 4.6, 3.2, 0.5, CORAL, r=0.1)  # the fish stall
B = bg.save(F, "background.svg")
def angler(mood):
    p = Pic(3.0, 3.2, 1.0)
    p.body(0, -0.8, 2.0, 1.4, LEAF).face(0, 0.55, 0.7, mood=mood, blush=mood == "grin")
    p.path([("M", -0.8, 0.8), ("Q", 0, 1.6, 0.8, 0.8), ("Z",)], fill=SUN)
    return p
A1 = angler("frown").save(F, "angler.svg")
A2 = angler("grin").save(F, "angler_proud.svg")
rod = Pic(3.6, 4.6, 1.0)
rod.line((-1.6, 0.8), (1.4, 2.2), width=10, color=WOOD).line((1.4, 2.2), (1.4, -2.2), width=3)
rod.path([("M", 1.4, -2.0), ("Q", 1.4, -2.3, 1.2, -2.2)], width=5, color=STONE)
ROD = rod.save(F, "rod.svg")
fish = Pic(2.2, 1.2, 1.0)
fish.ellipse(-0.1, 0, 0.8, 0.45, CORAL).poly([(0.6, 0), (1.0, 0.4), (1.0, -0.4)], fill=CORAL).circle(-0.55, 0.1, 0.07, INK, line=False)
FISHP = fish.save(F, "fish.svg")
bk = Pic(1.4, 1.4, 1.0)
bk.poly([(-0.5, 0.45), (0.5, 0.45), (0.35, -0.45), (-0.35, -0.45)], fill=STONE)
BK = bk.save(F, "bucket.svg")
flash = Pic(2.0, 2.0, 1.0)
flash.poly([(0, 0.9), (0.25, 0.25), (0.9, 0), (0.25, -0.25), (0, -0.9), (-0.25, -0.25), (-0.9, 0), (-0.25, 0.25)], fill=SUN)
FLASH = flash.save(F, "flash.svg")
# The first-time drag hand points at the fish's tail end, not over the fish in the ad.
manager = drag_manager("Catch the biggest fish", hide_item=False, hint_offset=(1.36, -1.34))
children = [
    background(B),
    pic("bucket", BK, BUCKET, 2),
    pic("rod", ROD, (0.2, 0.0), 3),
    obj("first", id="first", children=[pic("angler", A1, (-1.1, 0.9), 2)]),
    obj("success", id="success", active=False, children=[pic("angler", A2, (-1.1, 0.9), 2), pic("flash", FLASH, (3.4, 3.0), 4)]),
    obj("fish", FISH, [sprite(FISHP, 6), {"type": "ItemDrag"}], id="itemDrag"),
    obj("posSuccessDrag", HOOK, id="posSuccessDrag"),
    obj("iconSuccess", (3.6, 1.0), id="iconSuccess"),
]
solution = stroke([FISH, (0, 1.0), HOOK], hold=30)
mistake = stroke([FISH, BUCKET], hold=30)
save_level("LevelsChapterCheating/Level7", "Level7", manager, children, solution, mistake)
