import json
import os
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FONT = "fonts/Quicksand-Bold.ttf"
INK = "#2B2340"
def sprite(path, order, **kw):
    d = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}; d.update(kw); return d
def rt(amin, amax, pivot, size, pos):
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": pivot, "sizeDelta": size, "anchoredPosition": pos}
def at(anchor, size, pos, pivot=None):
    return rt(anchor, anchor, pivot or [0.5, 0.5], size, pos)
def fill():
    return rt([0,0],[1,1],[0.5,0.5],[0,0],[0,0])
def text(s, size, color=INK, **kw):
    d = {"type": "Text", "text": s, "font": FONT, "fontSize": size, "color": color, "raycastTarget": False}; d.update(kw); return d
def outlined(s, size, **kw):
    return text(s, size, "#FFFFFF", outlineColor=INK, outlineWidth=4, **kw)
def image(path, sliced=None, **kw):
    d = {"type": "Image", "sprite": path}
    if sliced: d.update({"imageType": "Sliced", "border": [sliced]*4})
    d.update(kw); return d
def button(target, comp, method, arg=None):
    c = {"target": {"ref": target}, "component": comp, "method": method}
    if arg is not None: c["arg"] = arg
    return {"type": "Button", "onClick": [c]}
def safe_area(rect_id):
    """The component that keeps the rect `rect_id` (a full-size child) inside the screen's safe area."""
    return {"type": "ChangeSaveArea", "SafeAreaRect": {"ref": rect_id}}
def loading_cover():
    """A scene's loading cover, the last child of its canvas: the colour of the cover between two
    levels, over the whole screen, shown while the scene's pictures are still being drawn."""
    return ui("LoadingCover", [rt([0,0],[1,1],[0.5,0.5],[400,400],[0,0]), {"type": "Image", "color": "#8FD3FF"},
                               {"type": "LoadingCover"}], id="loadingCover")
def ui(name, comps, children=None, **kw):
    o = {"name": name, "components": comps}
    if children: o["children"] = children
    o.update(kw); return o
def save(path, objs, **extra):
    d = {"objects": objs}; d.update(extra)
    json.dump(d, open(path, "w"), indent=1)
