# Level 40 (Search): "Find the four-leaf clover". One lucky clover in a meadow of three-leaf ones.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/clover/"
CLOVER = (-2.3, -0.35)
manager = search_manager("Find the four-leaf clover", ["clover"], emoji="Woaw")
children = [
    background(A + "background.svg"),
    pic("girl", A + "girl.svg", (-3.6, 3.4), 2),
    search_item("clover", A + "four_leaf.svg", CLOVER, (1.0, 1.0)),
    slots((0, -2.9), [0]),
    obj("iconSuccess", (0.4, 1.8), id="iconSuccess"),
]
solution = glass_script([(1.6, -0.6), (1.0, 1.6), (-2.3, -0.2)])
mistake = glass_script([(1.6, -0.6), (1.0, 1.6), (2.4, -2.2)])
save_level("Levels/Level40", "Level40", manager, children, solution, mistake)
