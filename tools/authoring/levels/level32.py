# Level 32 (Xray): "Where did the rabbit go?" Not in the hat (a dove naps there), not in the
# magic box (scarves): it is in the front-row lady's handbag, eating her carrot.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/magic/"
HAT, BOX, BAG = (0.6, 0.9), (3.6, -1.3), (-3.0, -3.5)
manager = xray_manager("Where did the rabbit go?", "rabbit", ["hat", "box", "bag"])
children = [
    background(A + "background.svg"),
    pic("table", A + "table.svg", (0.6, -1.2), 1),
    masked("hat", A + "hat.svg", HAT, 4, False, id="hat"),
    masked("insideHat", A + "inside.svg", HAT, 2, True),
    masked("dove", A + "dove.svg", HAT, 3, True),
    masked("box", A + "box.svg", BOX, 4, False, id="box"),
    masked("insideBox", A + "inside.svg", BOX, 2, True),
    masked("scarves", A + "scarves.svg", BOX, 3, True),
    masked("bag", A + "bag.svg", BAG, 6, False, id="bag"),
    masked("insideBag", A + "inside.svg", (BAG[0], BAG[1] - 0.3), 5, True),
    obj("rabbit", (BAG[0], BAG[1] - 0.3), [sprite(A + "rabbit.svg", 5, maskInteraction="VisibleInsideMask"),
                                           {"type": "ItemSearch"},
                                           {"type": "BoxCollider2D", "size": [1.4, 1.4], "isTrigger": True}],
        id="rabbit", tag="ObjectSearch"),
    obj("first", id="first", children=[
        pic("magician", A + "magician.svg", (-3.4, -0.1), 2),
        pic("lady", A + "lady.svg", (-0.9, -4.1), 4),
    ]),
    obj("success", id="success", active=False, children=[
        pic("magician", A + "magician_happy.svg", (-3.4, -0.1), 2),
        pic("lady", A + "lady_shock.svg", (-0.9, -4.1), 4),
        pic("hat", A + "hat.svg", HAT, 4),
        pic("box", A + "box.svg", BOX, 4),
        pic("rabbit", A + "rabbit.svg", (BAG[0], BAG[1] + 0.9), 5),
        pic("bag", A + "bag.svg", BAG, 6),
    ]),
    obj("posSuccessXray", (BAG[0], BAG[1] - 0.3), id="posSuccessXray"),
    obj("iconSuccess", (-1.4, 2.8), id="iconSuccess"),
]
solution = glass_script([HAT, BOX, (BAG[0], BAG[1] - 0.3)])
mistake = glass_script([HAT, BOX, (-3.4, 0.8)])
save_level("Levels/Level32", "Level32", manager, children, solution, mistake)
