# Level 31 (Delete): "The fish wants to see the sea". Not to swim in it: rub out the curtains,
# not the bowl, and the fish watches a whale wave hello.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/seaview/"
CURTAIN, BOWL = (0.0, 3.3), (0.0, -0.2)
manager = delete_manager("The fish wants to see the sea")
children = [
    background(A + "background.svg"),
    obj("first", id="first", children=[
        eraser("curtains", A + "curtains.svg", CURTAIN, (6.4, 3.8), True, 0.4),
        eraser("bowl", A + "bowl_sad.svg", BOWL, (2.2, 2.0), False, 0.3),
    ]),
    obj("success", id="success", active=False, children=[
        pic("whale", A + "whale.svg", (1.7, 2.3), 1),
        pic("bowl", A + "bowl_happy.svg", BOWL, 2),
    ]),
    obj("iconSuccess", (-3.4, -0.4), id="iconSuccess"),
]
solution = rub_script(0.0, 3.3, 6.2, 3.7, row=0.35, step=0.16)
mistake = rub_script(*BOWL, 2.0, 1.8, row=0.3, step=0.12)
save_level("Levels/Level31", "Level31", manager, children, solution, mistake)
