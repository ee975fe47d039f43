# Around 5 (Delete): "Let the tourist take his photo". The crowd in front of the tower is not the
# problem (rubbing them out does nothing): his lens cap is still on. Rub it out and click.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "around_photo"
CAP, CROWD = (-1.9, -1.15), (1.6, 0.3)
bg = Background(top="#FFD9B0", floor=SAND, floor_y=-0.6)
bg.poly([(1.0, -0.6), (1.6, 3.6), (2.2, -0.6)], fill=STONE).poly([(1.35, 1.4), (1.85, 1.4)], close=False).poly([(1.2, 0.4), (2.0, 0.4)], close=False)
bg.line((1.6, 3.6), (1.6, 4.4), width=8)
B = bg.save(F, "background.svg")
crowd = Pic(3.6, 2.0, 1.0)
for i, (x, c) in enumerate(((-1.1, CORAL), (0.0, LEAF), (1.1, PLUM))):
    crowd.body(x, -0.5, 1.0, 0.9, c).face(x, 0.35, 0.4, mood="smile")
CROWDP = crowd.save(F, "crowd.svg")
def tourist(mood):
    p = Pic(3.6, 4.0, 1.0)
    p.body(0, -1.2, 2.2, 1.4, SEA).face(0, 0.5, 0.7, mood=mood)
    p.path([("M", -0.8, 0.7), ("Q", 0, 1.6, 0.8, 0.7), ("Z",)], fill=SUN)
    p.rect(0.2, -0.6, 1.3, 0.8, INK, r=0.15).circle(0.2, -0.6, 0.32, STONE)
    return p
T1 = tourist("frown").save(F, "tourist.svg")
T2 = tourist("grin").save(F, "tourist_happy.svg")
cap = Pic(1.0, 1.0)
cap.circle(0, 0, 0.36, INK).circle(0, 0, 0.2, DARK, line=False)
CAPP = cap.save(F, "lens_cap.svg")
photo = Pic(2.6, 2.2, 1.0)
photo.rect(0, 0, 2.2, 1.8, WHITE, r=0.05).rect(0, 0.1, 1.9, 1.3, SKY, line=False).poly([(-0.2, -0.5), (0, 0.6), (0.2, -0.5)], fill=STONE)
PHOTO = photo.save(F, "photo.svg")
manager = delete_manager("Let the tourist take his photo")
children = [
    background(B),
    obj("first", id="first", children=[
        pic("tourist", T1, (-2.1, -0.55), 2),
        eraser("cap", CAPP, CAP, (0.8, 0.8), True, 0.5, order=4),
        eraser("crowd", CROWDP, CROWD, (3.4, 1.8), False, 0.3, order=3),
    ]),
    obj("success", id="success", active=False, children=[
        pic("tourist", T2, (-2.1, -0.55), 2),
        pic("crowd", CROWDP, CROWD, 3),
        pic("photo", PHOTO, (-2.4, 3.2), 5),
    ]),
    obj("iconSuccess", (0.4, 3.6), id="iconSuccess"),
]
solution = rub_script(*CAP, 0.8, 0.8, row=0.14, step=0.1)
mistake = rub_script(*CROWD, 3.2, 1.6, row=0.3, step=0.14)
save_level("LevelsChapterAround/Level5", "Level5", manager, children, solution, mistake)
