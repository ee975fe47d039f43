# Level 57 (Search): "Find the three missing donuts". One peeks from behind the officer's back
# (there are crumbs in his moustache), one is by the dog, one slid under the empty box.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/donuts/"
D1, D2, D3 = (4.15, -0.9), (-4.2, -2.7), (-0.65, 0.95)
manager = search_manager("Find the three missing donuts", ["donut1", "donut2", "donut3"])
children = [
    background(A + "background.svg"),
    search_item("donut1", A + "donut.svg", D1, (1.0, 1.0), order=2),
    pic("officer", A + "officer.svg", (2.8, -0.8), 3),
    search_item("donut2", A + "donut.svg", D2, (1.0, 1.0), order=2),
    pic("dog", A + "dog.svg", (-2.6, -2.2), 3),
    search_item("donut3", A + "donut.svg", D3, (1.0, 1.0), order=2),
    pic("box", A + "box.svg", (-2.2, 1.0), 4),
    slots((0, -3.8), [-1.5, 0, 1.5]),
    obj("iconSuccess", (0.0, 3.2), id="iconSuccess"),
]
solution = glass_script([D1, D3, D2])
mistake = glass_script([D1, D2, (-4.0, 3.0)])
save_level("Levels/Level57", "Level57", manager, children, solution, mistake)
