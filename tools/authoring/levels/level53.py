# Level 53 (Xray): "Which clam hides the pearl?" Sand in one, a grumpy crab in another, and the
# pearl in the pink one. The diver swims off beaming.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/pearl/"
C1, C2, C3 = (-3.2, -2.2), (0.0, -1.8), (3.2, -2.3)
manager = xray_manager("Which clam hides the pearl?", "pearl", ["clam1", "clam2", "clam3"])
children = [background(A + "background.svg")]
for i, (c, art, thing) in enumerate(((C1, "clam_pink.svg", None), (C2, "clam_plum.svg", "crab.svg"), (C3, "clam_sand.svg", "sand.svg")), start=1):
    children += [masked(f"clam{i}", A + art, c, 4, False, id=f"clam{i}"),
                 masked(f"inside{i}", A + "inside.svg", c, 2, True)]
    if thing:
        children.append(masked(f"thing{i}", A + thing, (c[0], c[1] + 0.05), 3, True))
children += [
    xray_item("pearl", A + "pearl.svg", (C1[0], C1[1] + 0.05), (1.1, 1.1)),
    obj("first", id="first", children=[pic("diver", A + "diver.svg", (0.6, 2.8), 2)]),
    obj("success", id="success", active=False, children=[
        pic("diver", A + "diver_happy.svg", (0.6, 2.8), 2),
        pic("clam2", A + "clam_plum.svg", C2, 4),
        pic("clam3", A + "clam_sand.svg", C3, 4),
        pic("clam1", A + "clam_pink.svg", (C1[0], C1[1] - 0.2), 3),
        pic("shine", A + "shine.svg", (C1[0], C1[1] + 0.9), 5),
    ]),
    obj("posSuccessXray", (C1[0], C1[1] + 0.05), id="posSuccessXray"),
    obj("iconSuccess", (-2.8, 1.6), id="iconSuccess"),
]
solution = glass_script([C3, C2, C1])
mistake = glass_script([C3, C2, (0.6, 2.8)])
save_level("Levels/Level53", "Level53", manager, children, solution, mistake)
