# Level 59 (Xray): "Which cupcake hides the ring?" He hid the ring in one of three cupcakes and
# forgot which: jam, a cherry, and the ring in the purple one. She says yes.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/ring/"
C1, C2, C3 = (-3.0, 0.25), (0.0, 0.25), (3.0, 0.25)
manager = xray_manager("Which cupcake hides the ring?", "ring", ["cup1", "cup2", "cup3"])
children = [background(A + "background.svg")] + cover_row(
    [(c, A + art, A + "inside.svg", thing and A + thing)
     for c, art, thing in ((C1, "cup1.svg", "jam.svg"), (C2, "cup2.svg", "cherry.svg"), (C3, "cup3.svg", None))],
    cover="cup", inside="inside", drop=0.1)
children += [
    xray_item("ring", A + "ringitem.svg", (C3[0], C3[1] - 0.1), (1.1, 1.2)),
    obj("first", id="first", children=[
        pic("man", A + "man_nervous.svg", (-3.4, 3.55), 1),
        pic("woman", A + "woman.svg", (3.4, 3.55), 1),
    ]),
    obj("success", id="success", active=False, children=[
        pic("man", A + "man_happy.svg", (-3.4, 3.55), 1),
        pic("woman", A + "woman_happy.svg", (3.4, 3.55), 1),
        pic("cup1", A + "cup1.svg", C1, 4),
        pic("cup2", A + "cup2.svg", C2, 4),
        pic("ring", A + "ringitem.svg", (C3[0], C3[1] + 0.3), 5),
    ]),
    obj("posSuccessXray", (C3[0], C3[1] - 0.1), id="posSuccessXray"),
    obj("iconSuccess", (0.0, 3.4), id="iconSuccess"),
]
solution = glass_script([C2, C1, C3])
mistake = glass_script([(0.0, -0.5), C2, C1])
save_level("Levels/Level59", "Level59", manager, children, solution, mistake)
