# Level 48 (Xray): "Which piñata has the candy?" Sand in the donkey, socks in the star, and the
# sweets in the fish. The blindfolded kid swings at the right one.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/pinata/"
P1, P2, P3 = (-3.5, 2.6), (0.0, 2.9), (3.5, 2.6)
manager = xray_manager("Which pinata has the candy?", "candy", ["pinata1", "pinata2", "pinata3"])
children = [background(A + "background.svg")]
for i, (p, art, thing) in enumerate(((P1, "donkey.svg", "sand.svg"), (P2, "star.svg", "socks.svg"), (P3, "fish.svg", None)), start=1):
    children += [masked(f"pinata{i}", A + art, p, 4, False, id=f"pinata{i}"),
                 masked(f"inside{i}", A + "inside.svg", p, 2, True)]
    if thing:
        children.append(masked(f"thing{i}", A + thing, p, 3, True))
children += [
    obj("candy", P3, [sprite(A + "candy.svg", 3, maskInteraction="VisibleInsideMask"),
                      {"type": "ItemSearch"}, {"type": "BoxCollider2D", "size": [1.4, 1.2], "isTrigger": True}],
        id="candy", tag="ObjectSearch"),
    obj("first", id="first", children=[pic("kid", A + "kid_blind.svg", (-0.6, -2.4), 3)]),
    obj("success", id="success", active=False, children=[
        pic("kid", A + "kid_yay.svg", (-0.6, -2.4), 3),
        pic("pinata1", A + "donkey.svg", P1, 4),
        pic("pinata2", A + "star.svg", P2, 4),
        pic("shower", A + "shower.svg", (3.2, 0.6), 5),
    ]),
    obj("posSuccessXray", P3, id="posSuccessXray"),
    obj("iconSuccess", (2.4, -1.6), id="iconSuccess"),
]
solution = glass_script([P1, P2, P3])
mistake = glass_script([(-0.6, -1.8), P1, P2])
save_level("Levels/Level48", "Level48", manager, children, solution, mistake)
