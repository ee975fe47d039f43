# Level 41 (Delete): "Save the melting ice cream". Rub out the sun itself: night falls, the moon
# comes out and the ice cream stands tall again.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/icecream/"
SUN, KID = (2.8, 3.5), (-1.2, -1.3)
manager = delete_manager("Save the melting ice cream")
children = [
    background(A + "background.svg"),
    obj("first", id="first", children=[
        eraser("sun", A + "sun.svg", SUN, (2.6, 2.6), True, 0.4),
        eraser("kid", A + "kid_melt.svg", KID, (2.8, 3.8), False, 0.3),
    ]),
    obj("success", id="success", active=False, children=[
        # The night is wider than the day picture, so a wide screen has no daylight at its edges.
        pic("night", A + "night.svg", None, 1),
        pic("kid", A + "kid_happy.svg", KID, 2),
    ]),
    obj("iconSuccess", (2.6, -0.6), id="iconSuccess"),
]
solution = rub_script(*SUN, 2.4, 2.4, row=0.3, step=0.14)
mistake = rub_script(KID[0], KID[1] + 0.3, 2.4, 3.0, row=0.3, step=0.14)
save_level("Levels/Level41", "Level41", manager, children, solution, mistake)
