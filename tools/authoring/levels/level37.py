# Level 37 (Xray): "Who swallowed the alarm clock?" Three crocodiles doze in the pond; the glass
# finds fish bones, an old boot, and the ticking clock. It rings; that croc is wide awake now.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/croc/"
C1, C2, C3 = (-1.2, 3.0), (0.6, 0.3), (-0.8, -2.5)
def belly(c): return (round(c[0] + 0.5, 2), round(c[1] - 0.15, 2))
manager = xray_manager("Who swallowed the alarm clock?", "clock", ["croc1", "croc2", "croc3"])
children = [background(A + "background.svg")]
for i, (c, thing) in enumerate(((C1, "fishbone.svg"), (C2, "boot.svg"), (C3, None)), start=1):
    children += [masked(f"croc{i}", A + "croc.svg", c, 4, False, id=f"croc{i}"),
                 masked(f"xray{i}", A + "croc_xray.svg", c, 2, True)]
    if thing:
        children.append(masked(f"thing{i}", A + thing, belly(c), 3, True))
children += [
    obj("clock", belly(C3), [sprite(A + "clock.svg", 3, maskInteraction="VisibleInsideMask"),
                             {"type": "ItemSearch"},
                             {"type": "BoxCollider2D", "size": [1.2, 1.2], "isTrigger": True}],
        id="clock", tag="ObjectSearch"),
    obj("first", id="first", children=[pic("keeper", A + "keeper.svg", (4.0, 3.4), 5)]),
    obj("success", id="success", active=False, children=[
        pic("keeper", A + "keeper.svg", (4.0, 3.4), 5),
        pic("croc1", A + "croc.svg", C1, 4),
        pic("croc2", A + "croc.svg", C2, 4),
        pic("croc3", A + "croc_ring.svg", C3, 4),
        pic("clock", A + "clock.svg", (C3[0] - 1.6, C3[1] + 1.1), 5),
    ]),
    obj("posSuccessXray", belly(C3), id="posSuccessXray"),
    obj("iconSuccess", (3.4, -1.2), id="iconSuccess"),
]
solution = glass_script([belly(C1), belly(C2), belly(C3)])
mistake = glass_script([belly(C1), belly(C2), (3.8, 1.6)])
save_level("Levels/Level37", "Level37", manager, children, solution, mistake)
