# Around 8 (Xray): "Where did the mole pop out?" Three molehills round the lawn: under two are an
# old bone and a worm; under the third, the mole with the gardener's lost watch.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "around_mole"
HILLS = [(-3.0, 1.4), (2.8, 2.0), (0.4, -2.0)]
def masked(name, art, pos, order, inside, **kw):
    return obj(name, pos, [sprite(art, order, maskInteraction="VisibleInsideMask" if inside else "VisibleOutsideMask")], **kw)
bg = Background(top=SKY, floor=LEAF, floor_y=4.2)
bg.path([("M", -3.0, 1.4), ("Q", 0, 3.4, 2.8, 2.0), ("Q", 3.6, -1.0, 0.4, -2.0), ("Q", -3.6, -1.4, -3.0, 1.4)], width=5, color="#3E9A4A", extra='stroke-dasharray="14 16"')
B = bg.save(F, "background.svg")
def hill(xray=False):
    p = Pic(2.8, 2.0, 1.0)
    if xray:
        return p.ellipse(0, -0.1, 1.2, 0.8, "#3B2A1E", extra=f'stroke="{SKY}"')
    p.path([("M", -1.2, -0.6), ("Q", -0.6, 0.9, 0, 0.8), ("Q", 0.6, 0.9, 1.2, -0.6), ("Z",)], fill="#7A5230")
    return p
H = hill().save(F, "hill.svg")
HX = hill(True).save(F, "hill_xray.svg")
bone = Pic(1.2, 0.8); bone.rect(0, 0, 0.7, 0.18, CREAM, r=0.09).circle(-0.38, 0.08, 0.1, CREAM).circle(-0.38, -0.08, 0.1, CREAM).circle(0.38, 0.08, 0.1, CREAM).circle(0.38, -0.08, 0.1, CREAM)
BONE = bone.save(F, "bone.svg")
worm = Pic(1.2, 0.8); worm.path([("M", -0.4, 0), ("Q", -0.2, 0.25, 0, 0), ("Q", 0.2, -0.25, 0.4, 0)], width=14, color=ROSE)
WORM = worm.save(F, "worm.svg")
def mole(out=False):
    p = Pic(1.6, 1.4, 1.3 if out else 1.0)
    p.face(0, 0, 0.45, skin=DARK, mood="grin" if out else "sleep").ellipse(0, -0.12, 0.12, 0.08, ROSE, line=False)
    p.circle(0.5, -0.35, 0.18, SUN).line((0.5, -0.35), (0.5, -0.25), width=4)
    return p
MOLE = mole().save(F, "mole.svg")
MOLE2 = mole(True).save(F, "mole_out.svg")
def gardener(mood):
    p = Pic(2.2, 2.6, 1.0)
    p.body(0, -0.7, 1.8, 1.2, SEA).face(0, 0.45, 0.6, mood=mood)
    p.path([("M", -0.8, 0.7), ("Q", 0, 1.4, 0.8, 0.7), ("Z",)], fill=SAND)
    return p
G1 = gardener("worried").save(F, "gardener.svg")
G2 = gardener("grin").save(F, "gardener_happy.svg")
manager = {"type": "LevelManager", "mode": "Xray", "typeEmoji": "Haha",
           "textQuest": "Where did the mole pop out?",
           "iconSuccess": ref("iconSuccess"), "first": ref("first"), "success": ref("success"),
           "itemXray": ref("mole"), "posSuccessXray": ref("posSuccessXray"),
           "listObjectRemove_Xray": [ref("h1"), ref("h2"), ref("h3")]}
children = [pic("background", B, None, 0)]
for i, (c, thing) in enumerate(zip(HILLS, (BONE, WORM, None)), start=1):
    children += [masked(f"h{i}", H, c, 4, False, id=f"h{i}"), masked(f"x{i}", HX, c, 2, True)]
    if thing:
        children.append(masked(f"thing{i}", thing, c, 3, True))
children += [
    obj("mole", HILLS[2], [sprite(MOLE, 3, maskInteraction="VisibleInsideMask"), {"type": "ItemSearch"},
                           {"type": "BoxCollider2D", "size": [1.2, 1.2], "isTrigger": True}], id="mole", tag="ObjectSearch"),
    obj("first", id="first", children=[pic("gardener", G1, (-3.4, -1.8), 5)]),
    obj("success", id="success", active=False, children=[
        pic("h1", H, HILLS[0], 4), pic("h2", H, HILLS[1], 4), pic("h3", H, HILLS[2], 4),
        pic("mole", MOLE2, (HILLS[2][0], HILLS[2][1] + 0.9), 5), pic("gardener", G2, (-3.4, -1.8), 5)]),
    obj("posSuccessXray", HILLS[2], id="posSuccessXray"),
    obj("iconSuccess", (0.0, 3.6), id="iconSuccess"),
]
start = (4.1, -5.1)
solution = join(stroke([start] + glass_path([HILLS[1], HILLS[0], HILLS[2]]), step=0.18, hold=10), "wait 2")
mistake = join(stroke([start] + glass_path([HILLS[1], HILLS[0], (-3.4, -1.6)]), step=0.18, hold=10), "wait 2")
save_level("LevelsChapterAround/Level8", "Level8", manager, children, solution, mistake)
