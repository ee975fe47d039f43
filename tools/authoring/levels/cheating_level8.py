# Cheating 8 (Delete): "Hide who broke the vase". Rubbing out the broken vase changes nothing;
# rub out the muddy paw prints that lead to the dog's basket and he is a little angel.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *
from chapter_art import *

F = "cheat_vase"
PRINTS, VASE = (-0.5, -1.6), (-3.0, 1.1)
bg = Background(top="#F6DDE6", floor="#E8C9A0", floor_y=-0.4, band=CREAM)
bg.rect(-3.0, 0.05, 2.8, 0.4, WOOD)  # the little table
B = bg.save(F, "background.svg")
vase = Pic(2.4, 1.6, 1.4)
vase.poly([(-0.9, -0.5), (-0.5, 0.4), (-0.2, -0.2), (-0.1, -0.5)], fill=SEA).poly([(0.1, -0.5), (0.3, 0.3), (0.7, 0.0), (0.9, -0.5)], fill=SEA)
vase.circle(0.0, 0.4, 0.12, CORAL)
VASEP = vase.save(F, "vase_broken.svg")
prints = Pic(4.4, 1.6, 1.2)
for i, (x, y) in enumerate(((-1.8, 0.4), (-1.0, -0.2), (-0.2, 0.4), (0.6, -0.2), (1.4, 0.4))):
    prints.ellipse(x, y - 0.08, 0.2, 0.16, "#7A5230", line=False)
    for dx in (-0.17, 0, 0.17):
        prints.circle(x + dx, y + 0.15, 0.07, "#7A5230", line=False)
PR = prints.save(F, "prints.svg")
def dog(mood, halo=False):
    p = Pic(3.0, 3.0, 1.4)
    p.ellipse(0, -0.9, 1.4, 0.5, CORAL)  # the basket
    p.ellipse(0, -0.4, 1.0, 0.55, SAND)
    p.face(0, 0.4, 0.7, skin=SAND, mood=mood, look=0.15 if mood == "worried" else 0)
    p.ellipse(-0.7, 0.6, 0.2, 0.4, WOOD).ellipse(0.7, 0.6, 0.2, 0.4, WOOD)
    p.ellipse(0, 0.15, 0.12, 0.08, INK, line=False)
    p.ellipse(0.9, -0.25, 0.22, 0.12, "#7A5230", line=False)  # muddy paw
    if halo:
        p.ellipse(0, 1.35, 0.55, 0.14, "none", extra=f'stroke="{SUN}" stroke-width="12"')
    return p
D1 = dog("worried").save(F, "dog_guilty.svg")
D2 = dog("smile", True).save(F, "dog_angel.svg")
manager = delete_manager("Hide who broke the vase", emoji="Blink")
children = [
    background(B),
    obj("first", id="first", children=[
        eraser("prints", PR, PRINTS, (4.8, 1.4), True, 0.5, order=2),
        eraser("vase", VASEP, VASE, (2.8, 1.7), False, 0.3, order=2),
        pic("dog", D1, (3.5, -2.3), 3),
    ]),
    obj("success", id="success", active=False, children=[
        pic("vase", VASEP, VASE, 2),
        pic("dog", D2, (3.5, -2.3), 3),
    ]),
    obj("iconSuccess", (0.0, 2.2), id="iconSuccess"),
]
solution = rub_script(*PRINTS, 4.8, 1.3, row=0.2, step=0.14)
mistake = rub_script(*VASE, 2.6, 1.4, row=0.2, step=0.12)
save_level("LevelsChapterCheating/Level8", "Level8", manager, children, solution, mistake)
