# Level 25 (Delete): "Help the mouse get the cheese". The cat is fast asleep; the danger is the
# trap under the cheese. Rub out the trap, not the cat.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/mousetrap/"
manager = delete_manager("Help the mouse get the cheese")
TRAP, CAT = (3.7, -2.6), (-0.9, -1.7)
children = [
    background(A + "background.svg"),
    obj("first", id="first", children=[
        eraser("trap", A + "trap.svg", TRAP, (3.2, 1.4), True, 0.4),
        eraser("cat", A + "cat_asleep.svg", CAT, (4.6, 3.0), False, 0.3),
        pic("cheese", A + "cheese.svg", (3.8, -1.86), 3),
        pic("mouse", A + "mouse_worried.svg", (-4.5, -2.2), 3),
    ]),
    obj("success", id="success", active=False, children=[
        pic("cat", A + "cat_asleep.svg", CAT, 2),
        pic("mouse", A + "mouse_happy.svg", (3.6, -2.0), 3),
    ]),
    obj("iconSuccess", (1.2, 1.6), id="iconSuccess"),
]
solution = rub_script(*TRAP, 3.2, 1.4, step=0.12)
mistake = rub_script(*CAT, 4.2, 2.6, row=0.35, step=0.14)
save_level("Levels/Level25", "Level25", manager, children, solution, mistake)
