# Level 52 (Delete): "Scare the crows off the field". The crows love this scarecrow because of the
# birdhouse on its hat. Rub out the birdhouse (not the crows) and off they fly.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/scarecrow/"
HOUSE, CROWS = (0.0, 4.25), (0.0, 2.1)
manager = delete_manager("Scare the crows off the field")
children = [
    background(A + "background.svg"),
    obj("first", id="first", children=[
        pic("scarecrow", A + "scarecrow.svg", (0.0, 1.1), 1),
        eraser("birdhouse", A + "birdhouse.svg", HOUSE, (2.0, 2.0), True, 0.4),
        eraser("crows", A + "crows.svg", CROWS, (6.0, 1.6), False, 0.3),
    ]),
    obj("success", id="success", active=False, children=[
        pic("scarecrow", A + "scarecrow_proud.svg", (0.0, 1.1), 1),
        pic("crows", A + "crows_away.svg", (2.6, 4.3), 2),
    ]),
    obj("iconSuccess", (-3.2, 0.2), id="iconSuccess"),
]
solution = rub_script(*HOUSE, 2.0, 2.0, row=0.3, step=0.14)
mistake = rub_script(-2.0, 2.1, 2.4, 1.4, row=0.25, step=0.16)
save_level("Levels/Level52", "Level52", manager, children, solution, mistake)
