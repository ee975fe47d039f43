# Level 56 (ordered taps): "Build the snowman, biggest first". Tap the big ball, the middle one,
# the head and the hat in that order and each jumps onto the stack; taps out of order are ignored.
import os, sys, json; sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from level_kit import *

A = "art/levels/snowstack/"
# name, art, ground position, stack position, collider size; in building order
PARTS = [("bigball", "ball_big.svg", (-3.3, -1.1), (0.3, -1.1), (2.8, 2.8)),
         ("midball", "ball_mid.svg", (3.5, -1.5), (0.3, 1.1), (2.0, 2.0)),
         ("head", "head.svg", (-3.1, -3.3), (0.3, 2.8), (1.5, 1.5)),
         ("hat", "hat.svg", (3.3, -3.4), (0.3, 4.0), (1.5, 1.2))]

states = {}
for k in range(1, 6):  # state k: the first k-1 parts are on the stack
    tracks = []
    for i, (n, _, ground, stack, _) in enumerate(PARTS):
        if i == k - 2:  # the part that just jumped: a hop from the ground to the stack
            mid = [round((ground[0] + stack[0]) / 2, 2), round(max(ground[1], stack[1]) + 1.2, 2)]
            tracks.append(track(n, "localPosition", [[0, list(ground)], [0.18, mid], [0.36, list(stack)]]))
        else:
            tracks.append(track(n, "localPosition", [[0, list(stack if i < k - 1 else ground)]]))
    tracks.append(track("kid", "active", [[0, k == 5]]))
    states[str(k)] = {"clip": {"duration": 0.4, "loop": False, "tracks": tracks}}
save_json("anim/tutorial_snowman.json", {"layers": [{"name": "Base", "default": "1", "states": states}]})

hand_at = tap_hint_anim("anim/tutorial_hint_snowman.json", [ground for _, _, ground, _, _ in PARTS])

party = [obj(n, ground, [sprite(A + art, 3 + i), {"type": "BoxCollider2D", "size": list(size)}], id=n)
         for i, (n, art, ground, _, size) in enumerate(PARTS)]
party.append(obj("kid", (3.6, -1.0), [sprite(A + "kid.svg", 3)], active=False))
manager = {"type": "LevelManager", "mode": "Delete", "typeEmoji": "Tym",
           "textQuest": "Build the snowman, biggest first",
           "iconSuccess": ref("iconSuccess"), "first": ref("party")}
tutorial = {"type": "Level2_Tutorial", "anim": ref("party"), "targets": [ref(p[0]) for p in PARTS]}
children = [
    background(A + "background.svg"),
    obj("party", id="party", comps=[{"type": "Animator", "controller": "anim/tutorial_snowman.json"}], children=party),
    hint_hand("anim/tutorial_hint_snowman.json", hand_at),
    obj("iconSuccess", (-2.6, 2.6), id="iconSuccess"),
]
solution = "wait 2.5\n" + "\nwait 0.6\n".join(f"click {p[0]}" for p in PARTS) + "\nwait 1"
mistake = "wait 2.5\nclick head\nwait 0.6\nclick hat\nwait 0.6\nclick midball\nwait 3"
save_json("Levels/Level56.json", {"objects": [obj("Level56", comps=[manager, tutorial], children=children)],
               "solution": solution, "mistake": mistake})
