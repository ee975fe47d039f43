# Level 47 (Delete): "Get the kite out of the tree". Not the whole tree: rub out just the branch
# that holds the kite, and it flies again.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/kitetree/"
TREE, BRANCH = (-1.6, 0.4), (1.9, 1.0)
manager = delete_manager("Get the kite out of the tree")
children = [
    background(A + "background.svg"),
    obj("first", id="first", children=[
        eraser("tree", A + "tree.svg", TREE, (3.6, 7.0), False, 0.3, order=1),
        eraser("branch", A + "branch.svg", (2.1, 1.0), (2.6, 1.2), True, 0.4),
        pic("kite", A + "kite_stuck.svg", (3.3, 2.1), 3),
        pic("kid", A + "kid_sad.svg", (3.4, -1.8), 3),
    ]),
    obj("success", id="success", active=False, children=[
        pic("tree", A + "tree.svg", TREE, 1),
        pic("kite", A + "kite_fly.svg", (2.95, 1.5), 3),
        pic("kid", A + "kid_happy.svg", (3.4, -1.8), 3),
    ]),
    obj("iconSuccess", (0.4, 3.5), id="iconSuccess"),
]
solution = rub_script(2.1, 1.0, 2.6, 1.1, row=0.22, step=0.12)
mistake = rub_script(-1.6, 1.2, 3.2, 3.6, row=0.35, step=0.16)
save_level("Levels/Level47", "Level47", manager, children, solution, mistake)
