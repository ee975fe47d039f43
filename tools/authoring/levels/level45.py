# Level 45 (Search): "Find Grandma's three kittens". Ears over the bookshelf, a face round the
# armchair, and one snug among the wool in the knitting basket.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/kittens/"
K1, K2, K3 = (3.4, -2.15), (-0.8, -2.35), (2.2, 1.6)
manager = search_manager("Find Grandma's three kittens", ["kitten1", "kitten2", "kitten3"])
children = [
    background(A + "background.svg"),
    search_item("kitten3", A + "kitten_grey.svg", K3, (1.2, 1.0), order=1),
    pic("shelf", A + "shelf.svg", (3.0, -1.0), 2),
    search_item("kitten2", A + "kitten_white.svg", K2, (1.2, 1.0), order=2),
    pic("armchair", A + "armchair.svg", (-2.6, -1.7), 3),
    search_item("kitten1", A + "kitten_orange.svg", K1, (1.2, 1.0), order=3),
    pic("basket", A + "basket.svg", (2.9, -2.9), 4),
    pic("granny", A + "granny.svg", (-2.6, -0.9), 4),
    slots((-1.3, -3.5), [-2, 0, 2]),
    obj("iconSuccess", (0.2, 2.8), id="iconSuccess"),
]
solution = glass_script([K1, K3, K2])
mistake = glass_script([K1, K3, (-2.6, 0.6)])
save_level("Levels/Level45", "Level45", manager, children, solution, mistake)
