# Level 58 (Delete): "The snowman is melting!" He came in from the cold to the cosy room. Rub
# out the fire in the fireplace, not the snowman.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/fireplace/"
FIRE, SNOW = (-2.2, -2.1), (2.6, -1.0)
manager = delete_manager("The snowman is melting!")
children = [
    background(A + "background.svg"),
    obj("first", id="first", children=[
        eraser("fire", A + "fire.svg", FIRE, (2.6, 2.6), True, 0.4),
        eraser("snowman", A + "snowman_melt.svg", SNOW, (2.6, 4.8), False, 0.3),
    ]),
    obj("success", id="success", active=False, children=[
        pic("logs", A + "logs.svg", (-2.2, -3.2), 1),
        pic("snowman", A + "snowman_cool.svg", SNOW, 2),
    ]),
    obj("iconSuccess", (-2.2, 2.6), id="iconSuccess"),
]
solution = rub_script(*FIRE, 2.4, 2.4, row=0.3, step=0.14)
mistake = rub_script(SNOW[0], SNOW[1] + 0.5, 2.2, 3.4, row=0.35, step=0.16)
save_level("Levels/Level58", "Level58", manager, children, solution, mistake)
