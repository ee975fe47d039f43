# Level 36 (Delete): "Help the princess fall asleep". The hooting owl is the obvious culprit, but
# it is the pea under the seven mattresses: rub out the pea.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/pea/"
PEA, OWL = (-3.75, -3.0), (3.6, 4.0)
manager = delete_manager("Help the princess fall asleep")
children = [
    background(A + "background.svg"),
    pic("stack", A + "stack.svg", (-1.6, -0.35), 2),
    obj("first", id="first", children=[
        eraser("pea", A + "pea.svg", PEA, (0.7, 0.7), True, 0.5, order=3),
        eraser("owl", A + "owl.svg", OWL, (2.0, 2.3), False, 0.3),
        pic("princess", A + "princess_awake.svg", (-1.6, 2.7), 3),
    ]),
    obj("success", id="success", active=False, children=[
        pic("owl", A + "owl.svg", OWL, 2),
        pic("princess", A + "princess_asleep.svg", (-1.6, 2.7), 3),
    ]),
    obj("iconSuccess", (2.8, 0.2), id="iconSuccess"),
]
solution = rub_script(*PEA, 0.9, 0.9, row=0.2, step=0.1)
mistake = rub_script(*OWL, 1.8, 2.1, row=0.3, step=0.12)
save_level("Levels/Level36", "Level36", manager, children, solution, mistake)
