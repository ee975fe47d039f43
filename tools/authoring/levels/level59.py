# Level 59 (Xray): "Which cupcake hides the ring?" He hid the ring in one of three cupcakes and
# forgot which: jam, a cherry, and the ring in the purple one. She says yes.
import os, sys; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/ring/"
C1, C2, C3 = (-3.0, 0.25), (0.0, 0.25), (3.0, 0.25)
def masked(name, art, pos, order, inside, **kw):
    return obj(name, pos, [sprite(art, order, maskInteraction="VisibleInsideMask" if inside else "VisibleOutsideMask")], **kw)
manager = {"type": "LevelManager", "mode": "Xray", "typeEmoji": "Woaw",
           "textQuest": "Which cupcake hides the ring?",
           "iconSuccess": ref("iconSuccess"), "first": ref("first"), "success": ref("success"),
           "itemXray": ref("ring"), "posSuccessXray": ref("posSuccessXray"),
           "listObjectRemove_Xray": [ref("cup1"), ref("cup2"), ref("cup3")]}
children = [pic("background", A + "background.svg", None, 0)]
for i, (c, art, thing) in enumerate(((C1, "cup1.svg", "jam.svg"), (C2, "cup2.svg", "cherry.svg"), (C3, "cup3.svg", None)), start=1):
    children += [masked(f"cup{i}", A + art, c, 4, False, id=f"cup{i}"),
                 masked(f"inside{i}", A + "inside.svg", c, 2, True)]
    if thing:
        children.append(masked(f"thing{i}", A + thing, (c[0], c[1] - 0.1), 3, True))
children += [
    obj("ring", (C3[0], C3[1] - 0.1), [sprite(A + "ringitem.svg", 3, maskInteraction="VisibleInsideMask"),
                                      {"type": "ItemSearch"}, {"type": "BoxCollider2D", "size": [1.1, 1.2], "isTrigger": True}],
        id="ring", tag="ObjectSearch"),
    obj("first", id="first", children=[
        pic("man", A + "man_nervous.svg", (-3.4, 3.2), 1),
        pic("woman", A + "woman.svg", (3.4, 3.2), 1),
    ]),
    obj("success", id="success", active=False, children=[
        pic("man", A + "man_happy.svg", (-3.4, 3.2), 1),
        pic("woman", A + "woman_happy.svg", (3.4, 3.2), 1),
        pic("cup1", A + "cup1.svg", C1, 4),
        pic("cup2", A + "cup2.svg", C2, 4),
        pic("ring", A + "ringitem.svg", (C3[0], C3[1] + 0.3), 5),
    ]),
    obj("posSuccessXray", (C3[0], C3[1] - 0.1), id="posSuccessXray"),
    obj("iconSuccess", (0.0, 3.4), id="iconSuccess"),
]
start = (4.1, -5.1)
solution = join(stroke([start] + glass_path([C2, C1, C3]), step=0.18, hold=10), "wait 2")
mistake = join(stroke([start] + glass_path([(0.0, -0.5), C2, C1]), step=0.18, hold=10), "wait 2")
save_level("Levels/Level59", "Level59", manager, children, solution, mistake)
