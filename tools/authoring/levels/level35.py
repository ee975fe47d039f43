# Level 35 (Search): "Find the three hidden candies". Behind the pumpkin, under the black cat's
# paw, in the broom's bristles; the orange leaves are only leaves.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/candy/"
C1, C2, C3 = (-2.2, -0.4), (-0.55, -2.8), (4.2, -2.6)
manager = search_manager("Find the three hidden candies", ["candy1", "candy2", "candy3"])
children = [
    background(A + "background.svg"),
    pic("pumpkin", A + "pumpkin.svg", (-2.8, -1.5), 5),
    pic("cat", A + "cat.svg", (0.6, -1.4), 5),
    pic("broom", A + "broom.svg", (3.6, -0.3), 5),
    search_item("candy1", A + "candy.svg", C1, (1.2, 0.9), order=4),
    search_item("candy2", A + "candy_blue.svg", C2, (1.2, 0.9), order=4),
    search_item("candy3", A + "candy_green.svg", C3, (1.2, 0.9), order=4),
    slots((0, -3.5), [-2, 0, 2]),
    obj("iconSuccess", (-0.6, 2.6), id="iconSuccess"),
]
solution = glass_script([C3, C2, C1])
mistake = glass_script([C3, (2.6, 1.6), (-3.0, -0.8)])
save_level("Levels/Level35", "Level35", manager, children, solution, mistake)
