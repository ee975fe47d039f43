# Level 28 (Drag): "Get the cart moving". Feeding the stubborn donkey gets nowhere; hang the
# carrot on the farmer's rod in front of its nose and off it trots.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/donkey/"
HOOK = (-3.9, -0.6)
manager = drag_manager("Get the cart moving", hide_item=False)
children = [
    background(A + "background.svg"),
    pic("rod", A + "rod.svg", None, 3),
    pic("cart", A + "cart.svg", (2.8, -2.2), 2),
    obj("first", id="first", children=[
        pic("farmer", A + "farmer_sad.svg", (3.3, -0.2), 1),
        pic("donkey", A + "donkey_stubborn.svg", (-0.6, -2.0), 2),
    ]),
    obj("success", id="success", active=False, children=[
        pic("farmer", A + "farmer_happy.svg", (3.3, -0.2), 1),
        pic("donkey", A + "donkey_run.svg", (-0.6, -2.0), 2),
        pic("speed", A + "speed.svg", (5.2, -1.6), 1),
    ]),
    obj("carrot", (-4.0, -3.4), [sprite(A + "carrot.svg", 6), {"type": "ItemDrag"}], id="itemDrag"),
    obj("posSuccessDrag", HOOK, id="posSuccessDrag"),
    obj("iconSuccess", (0.4, 2.6), id="iconSuccess"),
]
solution = stroke([(-4.0, -3.4), (-4.6, -2.0), HOOK], hold=30)
mistake = stroke([(-4.0, -3.4), (-2.3, -1.2)], hold=30)
save_level("Levels/Level28", "Level28", manager, children, solution, mistake)
