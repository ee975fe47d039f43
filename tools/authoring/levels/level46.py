# Level 46 (ordered taps): "Feed them, smallest first". Four hungry animals, four bowls: the mouse,
# then the cat, the dog, and the big bear last. Taps out of order are ignored, but the animal
# tapped too early shakes its head (red, with the "nope"); the hint hand shows the order.
import os, sys, json; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/feeding/"
# name, position, collider size, bowl position; listed in feeding order
ANIMALS = [("mouse", (2.8, 2.4), (1.3, 1.3), (2.8, 1.45)),
           ("cat", (2.6, -1.1), (1.9, 1.9), (2.6, -2.45)),
           ("dog", (-2.6, 2.2), (2.5, 2.5), (-2.6, 0.55)),
           ("bear", (-2.3, -1.0), (3.3, 3.3), (-2.3, -3.15))]

states = {}
for k in range(1, 6):  # state k: the first k-1 animals are fed
    tracks = []
    for i, (n, _, _, _) in enumerate(ANIMALS):
        fed = i < k - 1
        tracks.append(track(n, "sprite", [[0, f"{A}{n}_{'happy' if fed else 'hungry'}.svg"]]))
        tracks.append(track(f"{n}_bowl", "sprite", [[0, f"{A}{n}_bowl{'_full' if fed else ''}.svg"]]))
        if i == k - 2:  # the one just fed bounces
            tracks.append(track(n, "scale", [[0, [1, 1]], [0.12, [1.12, 0.9]], [0.26, [0.95, 1.06]], [0.4, [1, 1]]]))
    tracks.append(track("hearts", "active", [[0, k == 5]]))
    states[str(k)] = {"clip": {"duration": 1.0 if k == 5 else 0.4, "loop": False, "tracks": tracks}}
anim = {"layers": [{"name": "Base", "default": "1", "states": states}]}
save_json("anim/tutorial_feeding.json", anim)

# The hint hand taps the four animals in order.
hand_at = tap_hint_anim("anim/tutorial_hint_feeding.json", [pos for _, pos, _, _ in ANIMALS])

party = [obj(n, pos, [sprite(f"{A}{n}_hungry.svg", 3), {"type": "BoxCollider2D", "size": list(size)}], id=n)
         for n, pos, size, _ in ANIMALS]
party += [pic(f"{n}_bowl", f"{A}{n}_bowl.svg", bowl, 2) for n, _, _, bowl in ANIMALS]
party.append(obj("hearts", (0, 3.9), [sprite(A + "hearts.svg", 6)], active=False))
manager = {"type": "LevelManager", "mode": "Delete", "typeEmoji": "Tym",
           "textQuest": "Feed them, smallest first",
           "iconSuccess": ref("iconSuccess"), "first": ref("party")}
tutorial = {"type": "Level2_Tutorial", "anim": ref("party"), "targets": [ref(n) for n, _, _, _ in ANIMALS],
            "answerWrongTaps": True}
children = [
    background(A + "background.svg"),
    obj("party", id="party", comps=[{"type": "Animator", "controller": "anim/tutorial_feeding.json"}], children=party),
    hint_hand("anim/tutorial_hint_feeding.json", hand_at),
    obj("iconSuccess", (0.2, 0.6), id="iconSuccess"),
]
solution = "wait 2.5\n" + "\nwait 0.5\n".join(f"click {n}" for n, _, _, _ in ANIMALS) + "\nwait 1"
# The big bear first: ignored, and the bear says no (the sheet's frame is taken mid-shake).
mistake = "wait 2.5\nclick bear\nwait 0.12"
save_json("Levels/Level46.json", {"objects": [obj("Level46", comps=[manager, tutorial], children=children)], "solution": solution, "mistake": mistake})
