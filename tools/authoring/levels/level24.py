# Level 24 (Search): "Find the three hidden eggs". One peeks out of the bush, one from under the
# sitting hen, and the third from the innocent bunny's own basket.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/eggs/"
manager = search_manager("Find the three hidden eggs", ["egg1", "egg2", "egg3"])
E1, E2, E3 = (-1.5, -2.6), (1.35, -2.4), (-2.0, 0.95)
children = [
    background(A + "background.svg"),
    pic("bunny", A + "bunny.svg", (0.5, 1.9), 2),
    pic("bush", A + "bush.svg", (-3.0, -2.0), 5, id="bush"),
    pic("hen", A + "hen.svg", (2.5, -1.6), 5, id="hen"),
    pic("basket", A + "basket.svg", (-2.0, 0.6), 5, id="basket"),
    search_item("egg1", A + "egg_sea.svg", E1, (1.1, 1.3)),
    search_item("egg2", A + "egg_plum.svg", E2, (1.1, 1.3)),
    search_item("egg3", A + "egg.svg", E3, (1.1, 1.3)),
    slots((0, -3.5), [-2, 0, 2]),
    obj("iconSuccess", (0.5, -0.4), id="iconSuccess"),
]
start = (0.0, -5.0)
solution = glass_script([E2, E1, E3], start)
mistake = glass_script([E2, E1, (3.2, 1.0), (1.0, 3.5)], start)
save_level("Levels/Level24", "Level24", manager, children, solution, mistake)
