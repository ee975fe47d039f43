# Human 6 (Xray): "Who took the last cookie?" The twins have crumbs on their cheeks, but their
# pockets hold a frog and a toy car; the cookie is in grandpa's cardigan. Caught mid-bite, he
# blushes while the twins' jaws drop.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "human_cookie"
PEOPLE = [(-3.3, 0.8), (-0.3, 0.8), (3.0, 1.1)]
JAR_AT = (0, 4.5)
def pocket(c): return (round(c[0] + 0.45, 2), round(c[1] - 1.9, 2))
bg = Background(top="#FFE3C2", floor=STONE, floor_y=-1.7, band=CREAM)
bg.rect(0, 3.6, 2.6, 0.3, WOOD)  # the shelf under the empty jar
B = bg.save(F, "background.svg")

def person(kind, mood, xray=False, look=0.0, caught=False):
    big = kind == "grandpa"
    p = Pic(2.8, 4.6 if big else 4.0, 1.3)
    top = 1.2 if big else 0.9
    col = {"kid1": LEAF, "kid2": SUN, "grandpa": "#B07A4F"}[kind]
    if xray:
        p.path([("M", -1.2, -2.2 if big else -1.9), ("Q", -1.2, 0.2, 0, 0.25), ("Q", 1.2, 0.2, 1.2, -2.2 if big else -1.9), ("Z",)], fill="#20304A")
        p.circle(0, top, 0.7, "#20304A")
        for i in range(4):
            p.line((-0.5, -0.3 - i * 0.3), (0.5, -0.3 - i * 0.3), width=6, color="#8FD3FF")
        p.line((0, 0.1), (0, -1.6), width=8, color="#8FD3FF")
        p.circle(0, top, 0.45, "none", extra='stroke="#8FD3FF"')
        return p
    foot = -2.2 if big else -1.9
    p.path([("M", -1.2, foot), ("Q", -1.2, 0.2, 0, 0.25), ("Q", 1.2, 0.2, 1.2, foot), ("Z",)], fill=col)
    # sleeves hang down the sides; grandpa's left one is up at his mouth once he is caught
    arms = [((0.8, -0.35), (0.95, foot + 0.75))]
    arms.append(((-0.8, -0.35), (-0.95, top - 0.75)) if caught else ((-0.8, -0.35), (-0.95, foot + 0.75)))
    for a0, a1 in arms:
        p.line(a0, a1, width=34).line(a0, a1, width=20, color=col).circle(a1[0], a1[1] - (0 if a1[1] > 0 else 0.1), 0.15, SKIN)
    p.rect(0.35, -1.45, 0.8, 0.7, col, r=0.1)  # pocket
    if big:
        for sx in (-1, 1):  # white tufts over the ears
            p.circle(sx * 0.68, top + 0.2, 0.24, WHITE)
        for y in (-0.3, -0.8, -1.3):  # cardigan buttons
            p.circle(-0.2, y, 0.07, CREAM)
    p.face(0, top, 0.7, mood=mood, blush=mood == "grin", look=look)
    if big:
        p.path([("M", -0.45, top - 0.25), ("Q", 0, top - 0.05, 0.45, top - 0.25), ("Q", 0, top - 0.5, -0.45, top - 0.25)], fill=WHITE)
        p.circle(-0.25, top + 0.1, 0.18, "none", extra='stroke-width="5"').circle(0.25, top + 0.1, 0.18, "none")
        if caught:  # the bitten cookie in his hand, crumbs on the moustache, a bead of sweat
            p.circle(-0.82, top - 0.35, 0.38, "#E0A860")
            p.circle(-0.5, top - 0.1, 0.16, SKIN, line=False)  # the bite
            for (x, y) in ((-0.95, top - 0.3), (-0.75, top - 0.55)):
                p.circle(x, y, 0.06, "#6B3E1F", line=False)
            for (x, y) in ((-0.15, top - 0.38), (0.2, top - 0.42), (0.05, top - 0.33)):
                p.circle(x, y, 0.04, WOOD, line=False)
            p.path([("M", 0.72, top + 0.5), ("Q", 0.86, top + 0.22, 0.74, top + 0.08)], width=6, color=SEA)
    else:
        for dx in (-0.42, 0.38, 0.5):
            p.circle(dx, top - 0.3, 0.05, WOOD, line=False)
        p.path([("M", -0.7, top + 0.1), ("Q", 0, top + 1.1, 0.7, top + 0.1), ("Q", 0, top + 0.55, -0.7, top + 0.1)], fill=DARK if kind == "kid1" else CORAL)
    return p
arts = {}
for k, mood in (("kid1", "smile"), ("kid2", "smile"), ("grandpa", "smug")):
    arts[k] = person(k, mood).save(F, f"{k}.svg")
    arts[k + "_x"] = person(k, mood, True).save(F, f"{k}_xray.svg")
CAUGHT = person("grandpa", "grin", caught=True).save(F, "grandpa_caught.svg")
GASP1 = person("kid1", "o", look=0.1).save(F, "kid1_gasp.svg")
GASP2 = person("kid2", "o", look=0.1).save(F, "kid2_gasp.svg")
frog = Pic(1.1, 0.9, 1.3); frog.ellipse(0, -0.1, 0.45, 0.3, LEAF).circle(-0.2, 0.2, 0.12, LEAF).circle(0.2, 0.2, 0.12, LEAF)
frog.circle(-0.2, 0.22, 0.04, INK, line=False).circle(0.2, 0.22, 0.04, INK, line=False)
FROG = frog.save(F, "frog.svg")
car = Pic(1.2, 0.9, 1.3); car.rect(0, 0, 0.9, 0.35, CORAL, r=0.1).rect(0, 0.25, 0.5, 0.25, CORAL, r=0.08).circle(-0.25, -0.2, 0.12, INK, line=False).circle(0.25, -0.2, 0.12, INK, line=False)
CAR = car.save(F, "car.svg")
ck = Pic(1.2, 1.2, 1.3); ck.circle(0, 0, 0.45, "#E0A860")
for (x, y) in ((-0.15, 0.15), (0.18, 0.05), (-0.05, -0.2)):
    ck.circle(x, y, 0.07, "#6B3E1F", line=False)
CK = ck.save(F, "cookie.svg")
jar = Pic(1.6, 1.8); jar.rect(0, -0.1, 1.3, 1.4, SKY, r=0.3, extra='opacity="0.8"').rect(0, 0.7, 0.9, 0.3, CORAL, r=0.1)
for (x, y) in ((-0.3, -0.6), (0.1, -0.65), (0.35, -0.55)):  # only crumbs left
    jar.circle(x, y, 0.06, "#6B3E1F", line=False)
JAR = jar.save(F, "jar.svg")

manager = xray_manager("Who took the last cookie?", "cookie", ["p1", "p2", "p3"], emoji="Haha")
children = [background(B), pic("jar", JAR, JAR_AT, 1)]
for i, (c, k, thing) in enumerate(zip(PEOPLE, ("kid1", "kid2", "grandpa"), (FROG, CAR, None)), start=1):
    children += [masked(f"p{i}", arts[k], c, 4, False, id=f"p{i}"), masked(f"x{i}", arts[k + "_x"], c, 2, True)]
    if thing:
        children.append(masked(f"thing{i}", thing, pocket(c), 3, True))
children += [
    xray_item("cookie", CK, pocket(PEOPLE[2]), (1.2, 1.2)),
    obj("first", id="first"),
    obj("success", id="success", active=False, children=[
        pic("p1", GASP1, PEOPLE[0], 4), pic("p2", GASP2, PEOPLE[1], 4), pic("p3", CAUGHT, PEOPLE[2], 4)]),
    obj("posSuccessXray", pocket(PEOPLE[2]), id="posSuccessXray"),
    obj("iconSuccess", (-2.6, 4.2), id="iconSuccess"),
]
solution = glass_script([pocket(PEOPLE[0]), pocket(PEOPLE[1]), pocket(PEOPLE[2])])
mistake = glass_script([pocket(PEOPLE[0]), pocket(PEOPLE[1]), JAR_AT])
save_level("LevelsChapterHuman/Level6", "Level6", manager, children, solution, mistake)
