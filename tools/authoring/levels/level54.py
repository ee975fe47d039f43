# Level 54 (Drag): "Don't waste a single drop". The tap drips into a puddle; the thirsty plant on
# the other side of the room drinks it instead, and blooms.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/tap/"
UNDER = (2.6, -1.3)
manager = drag_manager("Don't waste a single drop")
children = [
    background(A + "background.svg"),
    pic("drops", A + "drops.svg", (2.6, 1.4), 3),
    obj("first", id="first", children=[pic("puddle", A + "puddle.svg", (2.6, -3.0), 1)]),
    obj("success", id="success", active=False, children=[pic("pot", A + "pot_bloom.svg", UNDER, 2)]),
    obj("pot", (-3.0, -1.3), [sprite(A + "pot_wilted.svg", 6), {"type": "ItemDrag"}], id="itemDrag"),
    obj("posSuccessDrag", UNDER, id="posSuccessDrag"),
    obj("iconSuccess", (-0.8, 1.6), id="iconSuccess"),
]
solution = stroke([(-3.0, -1.3), (0.0, -0.8), UNDER], hold=30)
mistake = stroke([(-3.0, -1.3), (-0.6, -1.3)], hold=30)
save_level("Levels/Level54", "Level54", manager, children, solution, mistake)
