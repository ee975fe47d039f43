"""Helpers for writing level templates by script.

A level script builds its object tree with these helpers and writes the template with `save_level`.
Pointer scripts (the `solution` and `mistake`) are built from strokes: `stroke([(x, y), ...])`
walks the polyline at a steady finger speed, one `move` a frame, and holds the end before release.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def sprite(path, order, **kw):
    d = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}
    d.update(kw)
    return d


def obj(name, pos=None, comps=None, children=None, **kw):
    o = {"name": name}
    o.update(kw)
    if pos is not None:
        o["position"] = list(pos)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def pic(name, art, pos, order, **kw):
    """A picture: an object with one sprite."""
    return obj(name, pos, [sprite(art, order)], **kw)


def background(art):
    """The level's full-screen picture. Its outermost pixels run on to the screen's edges wherever the
    screen shows more than the picture (the sides on a tablet, the top and bottom on a tall phone)."""
    return obj("background", None, [sprite(art, 0), {"type": "BackgroundFill"}])


def ref(i):
    return {"ref": i}


def _r(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def stroke(points, step=0.23, hold=6, start_wait=2.5):
    """A press at the first point, moves along the polyline `step` units a frame, a hold, a release."""
    lines = [f"wait {start_wait}"] if start_wait else []
    lines.append(f"press {_r(points[0][0])} {_r(points[0][1])}")
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(1, math.ceil(math.hypot(x1 - x0, y1 - y0) / step))
        for i in range(1, n + 1):
            t = i / n
            lines.append(f"move {_r(x0 + (x1 - x0) * t)} {_r(y0 + (y1 - y0) * t)}")
    lines += [f"move {_r(points[-1][0])} {_r(points[-1][1])}"] * hold
    lines.append("release")
    return "\n".join(lines)


def join(*scripts):
    return "\n".join(scripts)


def walls():
    """The four walls of a Draw level (placed by the level manager at `distance` round the checkpoints)."""
    out = []
    for n, size in (("wallLeft", [0.3, 40]), ("wallRight", [0.3, 40]),
                    ("wallBottom", [40, 0.3]), ("wallTop", [40, 0.3])):
        out.append(obj(n, id=n, comps=[{"type": "Wall"},
                                       {"type": "BoxCollider2D", "size": size, "isTrigger": True}]))
    return out


def search_item(name, art, pos, size, order=3):
    return obj(name, pos, [sprite(art, order), {"type": "ItemSearch"},
                           {"type": "BoxCollider2D", "size": list(size), "isTrigger": True}],
               id=name, tag="ObjectSearch")


def save_level(rel, root_name, manager, children, solution, mistake):
    path = os.path.join(ROOT, "content", rel + ".json")
    d = {"objects": [obj(root_name, comps=[manager], children=children)],
         "solution": solution, "mistake": mistake}
    with open(path, "w") as f:
        json.dump(d, f, indent=1)
        f.write("\n")
    return path


def glass_path(targets, offset=(-1.1, 1.1), dwell=12):
    """Finger points that steer a glass (which trails the finger by `offset`) onto each target in
    turn and dwell there while the glass catches up."""
    pts = []
    for (x, y) in targets:
        p = (x - offset[0], y - offset[1])
        pts += [p] * dwell
    return pts


def scrub(cx, cy, w, h, row=0.3, step=0.12):
    """Points of a back-and-forth rub over a w x h rectangle centred at (cx, cy)."""
    pts, y, left = [], cy + h / 2 - row / 2, True
    while y > cy - h / 2:
        xs = (cx - w / 2, cx + w / 2) if left else (cx + w / 2, cx - w / 2)
        pts += [(xs[0], y), (xs[1], y)]
        y -= row
        left = not left
    return pts


# What the hint shows on the picture to rub out: a warm glow that a new stroke stops.
HINT_GLOW = [{"type": "Animator", "enabled": False, "controller": "anim/hint_glow.json"}, {"type": "HintObject"}]


def eraser(name, art, pos, size, accept, ratio, order=2, hint=None):
    """An erasable picture. `hint` (default: the accepted ones) gives it the glowing hint marker."""
    comps = [sprite(art, order), {"type": "BoxCollider2D", "size": list(size)},
             {"type": "ObjectEraser", "_isAccept": accept, "_ratio": ratio, "_transform": ref(name)}]
    if accept if hint is None else hint:
        comps += [dict(c) for c in HINT_GLOW]
    return obj(name, pos, comps, id=name)


# ---- the level manager of each mode, and the objects that go with it ----

def _manager(mode, quest, emoji, **roles):
    m = {"type": "LevelManager", "mode": mode, "typeEmoji": emoji, "textQuest": quest,
         "iconSuccess": ref("iconSuccess")}
    m.update(roles)
    return m


def draw_manager(quest, distance, emoji="Tym"):
    return _manager("Draw", quest, emoji, first=ref("first"), success=ref("success"),
                    hint=ref("hint"), hintInstan=ref("hintInstan"),
                    listWall=[ref("wallLeft"), ref("wallRight"), ref("wallBottom"), ref("wallTop")],
                    distance=distance)


def checkpoints(points):
    """The Draw level's checkpoints (children of `hint`), its hint holder and its four walls."""
    return [obj("hint", id="hint", children=[obj(f"p{i+1}", p) for i, p in enumerate(points)]),
            obj("hintInstan", id="hintInstan")] + walls()


def drag_manager(quest, hide_item=True, move_out=False, emoji="Haha", hint_offset=None):
    """`hint_offset`: where the drag hint's hand sits from the item, (x, y) units (the game's own
    default, (0.55, -0.45), when None); set it when the hand would cover the item. The hand's
    fingertip is (-0.26, 0.74) from that point: (w/2 + 0.26, -h/2 - 0.74) puts it on the lower
    right corner of a w x h item."""
    extra = {} if hint_offset is None else {"dragHintOffset": list(hint_offset)}
    return _manager("Drag", quest, emoji, first=ref("first"), success=ref("success"),
                    itemDrag=ref("itemDrag"), posSuccessDrag=ref("posSuccessDrag"),
                    hideItem=hide_item, moveOut=move_out, **extra)


def delete_manager(quest, emoji="Like"):
    return _manager("Delete", quest, emoji, first=ref("first"), success=ref("success"))


def search_manager(quest, items, emoji="Haha", remove=()):
    """`remove`: objects that fade out when the last item is found (the sad face of a happy ending)."""
    return _manager("Search", quest, emoji, listObjectItem=[ref(i) for i in items],
                    listObjectRemove=[ref(r) for r in remove], Destination=ref("Destination"))


def slots(pos, xs=(0,), **kw):
    """Where found Search items land: a `Destination` at `pos` with a slot at each x offset."""
    return obj("Destination", pos, id="Destination",
               children=[obj(f"slot{i+1}", (x, 0)) for i, x in enumerate(xs)], **kw)


def xray_manager(quest, item, covers, emoji="Woaw"):
    return _manager("Xray", quest, emoji, first=ref("first"), success=ref("success"),
                    itemXray=ref(item), posSuccessXray=ref("posSuccessXray"),
                    listObjectRemove_Xray=[ref(c) for c in covers])


def masked(name, art, pos, order, inside, **kw):
    """A picture seen only inside the X-ray lens (`inside`) or only outside it (a cover)."""
    return obj(name, pos, [sprite(art, order, maskInteraction="VisibleInsideMask" if inside else "VisibleOutsideMask")], **kw)


def cover_row(covers, cover="cover", inside="xray", thing="thing", drop=0.0, order=4):
    """X-ray covers, each with what the lens shows in its place: `covers` lists
    (position, cover art, inside art, art of the thing in it or None); a thing sits `drop` units below
    its cover's centre. Covers are named cover1.., the insides xray1.., the things thing1.."""
    out = []
    for i, (pos, cover_art, inside_art, thing_art) in enumerate(covers, start=1):
        out += [masked(f"{cover}{i}", cover_art, pos, order, False, id=f"{cover}{i}"),
                masked(f"{inside}{i}", inside_art, pos, order - 2, True)]
        if thing_art:
            out.append(masked(f"{thing}{i}", thing_art, (pos[0], pos[1] - drop) if drop else pos, order - 1, True))
    return out


def xray_item(name, art, pos, size, order=3):
    """The answer behind a cover: seen in the lens, found by its trigger collider."""
    return obj(name, pos, [sprite(art, order, maskInteraction="VisibleInsideMask"), {"type": "ItemSearch"},
                           {"type": "BoxCollider2D", "size": list(size), "isTrigger": True}],
               id=name, tag="ObjectSearch")


GLASS_START = (4.1, -5.1)  # a finger here holds the glass at its start, (3, -4)


def glass_script(targets, start=GLASS_START, hold=10):
    """A script that steers a Search or X-ray glass over each target in turn."""
    return join(stroke([start] + glass_path(targets), step=0.18, hold=hold), "wait 2")


def rub_script(cx, cy, w, h, row=0.3, step=0.14):
    """A script that rubs out a w x h rectangle in one stroke."""
    return join(stroke(scrub(cx, cy, w, h, row=row), step=step, hold=2), "wait 1")


def track(path, prop, keys, interp=None):
    """One animation track: `keys` ([time, value] pairs) for `prop` of the object at `path`."""
    t = {"path": path, "property": prop, "keys": keys}
    if interp:
        t["interp"] = interp
    return t


def tap_hint_anim(rel, targets):
    """Writes the animation of a tap level's hint hand, tapping each target in turn."""
    keys, t = [], 0.0
    for (x, y) in targets:
        hx, hy = round(x + 0.36, 2), round(y - 0.3, 2)
        keys += [[round(t, 2), [hx, hy]], [round(t + 0.35, 2), [round(hx - 0.1, 2), round(hy + 0.1, 2)]],
                 [round(t + 0.7, 2), [hx, hy]]]
        t += 0.8
    hint = {"layers": [{"name": "Base", "states": {"Hint": {"clip": {"duration": round(t, 2), "loop": True, "tracks": [
        {"property": "color", "keys": [[0, "#FFFFFFFF"]], "interp": "step"},
        {"property": "position", "keys": keys, "interp": "linear"}]}}}}]}
    save_json(rel, hint)
    return keys[0][1]


def hint_hand(anim_rel, at):
    return obj("hintHand", at, [sprite("art/ui/hand.svg", 9, color="#FFFFFF00"),
                                {"type": "Animator", "enabled": False, "controller": anim_rel},
                                {"type": "HintObject"}])


def save_json(rel, data):
    with open(os.path.join(ROOT, "content", rel), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
