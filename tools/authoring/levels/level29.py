# Level 29 (Search): "Find Dad's two car keys". One slid under the sofa cushion, one the fish
# hid behind its castle.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/keys/"
K1, K2 = (-2.4, -1.45), (2.1, 1.95)
manager = search_manager("Find Dad's two car keys", ["key1", "key2"])
children = [
    background(A + "background.svg"),
    pic("sofa", A + "sofa.svg", (-2.4, -1.6), 1),
    pic("cushion", A + "cushion.svg", (-3.2, -1.3), 5),
    pic("bowl", A + "bowl.svg", (2.9, 2.8), 6),
    pic("castle", A + "castle.svg", (2.65, 2.0), 5),
    pic("pebbles", A + "pebbles.svg", (2.9, 1.7), 5),
    pic("dad", A + "dad.svg", (0.1, -1.3), 4),
    search_item("key1", A + "key.svg", K1, (1.3, 1.1)),
    search_item("key2", A + "key_red.svg", K2, (1.3, 1.1)),
    slots((0, -3.5), [-1, 1]),
    obj("iconSuccess", (-2.2, 1.6), id="iconSuccess"),
]
start = (0.0, -5.0)
solution = glass_script([K1, K2], start)
mistake = glass_script([K1, (0.1, -0.3), (-3.4, 2.4)], start)
save_level("Levels/Level29", "Level29", manager, children, solution, mistake)
