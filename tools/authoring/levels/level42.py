# Level 42 (Xray): "Which bag has the stolen crown?" The airport scanner glass: clothes, a
# rubber duck, and the crown in the red case with the luggage tag. The raccoon is caught.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/airport/"
B1, B2, B3 = (-3.0, -0.2), (0.0, -0.2), (3.0, -0.2)
manager = xray_manager("Which bag has the stolen crown?", "crown", ["bag1", "bag2", "bag3"])
children = [background(A + "background.svg")] + cover_row(
    [(b, A + art, A + "bag_xray.svg", thing and A + thing)
     for b, art, thing in ((B1, "bag_red.svg", None), (B2, "bag_plum.svg", "duck.svg"), (B3, "bag_green.svg", "clothes.svg"))],
    cover="bag", drop=0.15)
children += [
    xray_item("crown", A + "crown.svg", (B1[0], B1[1] - 0.15), (1.4, 1.1)),
    obj("first", id="first", children=[
        pic("guard", A + "guard.svg", (-3.4, 2.4), 1),
        pic("raccoon", A + "raccoon.svg", (3.4, 1.9), 1),
    ]),
    obj("success", id="success", active=False, children=[
        pic("guard", A + "guard_crown.svg", (-3.4, 2.4), 1),
        pic("crown", A + "crown.svg", (-3.4, 4.85), 2),
        pic("raccoon", A + "raccoon_caught.svg", (3.4, 1.9), 1),
        pic("bag1", A + "bag_red.svg", B1, 4),
        pic("bag2", A + "bag_plum.svg", B2, 4),
        pic("bag3", A + "bag_green.svg", B3, 4),
    ]),
    obj("posSuccessXray", (B1[0], B1[1] - 0.15), id="posSuccessXray"),
    obj("iconSuccess", (0.0, 2.6), id="iconSuccess"),
]
solution = glass_script([B3, B2, B1])
mistake = glass_script([B3, B2, (3.4, 2.0)])
save_level("Levels/Level42", "Level42", manager, children, solution, mistake)
