# Level 49 (Drag, move-out): "Who is snoring in the laundry?" A foot sticks out of the heap of
# clothes on the bed. Haul the heap away: Dad, asleep with his teddy.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/laundry/"
HEAP = (0.6, 1.5)
manager = drag_manager("Who is snoring in the laundry?", hide_item=False, move_out=True)
children = [
    background(A + "background.svg"),
    obj("first", id="first", children=[
        pic("foot", A + "foot.svg", (3.7, 0.5), 2),
        pic("zzz", A + "zzz.svg", (-1.2, 4.0), 2),
    ]),
    obj("success", id="success", active=False, children=[
        pic("dad", A + "dad_asleep.svg", (0.4, 1.1), 2),
        pic("zzz", A + "zzz.svg", (-1.8, 3.4), 2),
    ]),
    obj("heap", HEAP, [sprite(A + "heap.svg", 6), {"type": "ItemDrag"}], id="itemDrag"),
    obj("posSuccessDrag", HEAP, id="posSuccessDrag"),
    obj("iconSuccess", (3.2, 3.4), id="iconSuccess"),
]
solution = stroke([HEAP, (-1.5, -0.5), (-3.6, -2.5)], hold=30)
mistake = stroke([HEAP, (-1.0, 0.3)], hold=30)
save_level("Levels/Level49", "Level49", manager, children, solution, mistake)
