import json, os
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
def sprite(path, order, **kw):
    d = {"type": "SpriteRenderer", "sprite": path, "sortingOrder": order}; d.update(kw); return d
def rt(amin, amax, pivot, size, pos):
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": pivot, "sizeDelta": size, "anchoredPosition": pos}
def fill():
    return rt([0,0],[1,1],[0.5,0.5],[0,0],[0,0])
def safe_area(rect_id):
    return {"type": "ChangeSaveArea", "SafeAreaRect": {"ref": rect_id}}
def text(s, size, color="#2B2340", **kw):
    d = {"type": "Text", "text": s, "font": "fonts/Quicksand-Bold.ttf", "fontSize": size, "color": color}; d.update(kw); return d
objs = [
  {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 10, "backgroundColor": "#8FD3FF"}]},
  {"name": "Background", "scale": 1.05, "components": [sprite("art/demo/background.svg", 0)]},
  {"name": "Palm", "position": [3.3, -3.6], "components": [sprite("art/demo/palm.svg", 1)]},
  {"name": "Pip", "id": "pip", "position": [0, 1.5], "components": [sprite("art/demo/pip.svg", 3)]},
  {"name": "Box", "id": "box", "position": [-2.5, -4.4], "components": [sprite("art/demo/box.svg", 3),
      {"type": "BoxCollider2D", "size": [1.4, 1.0], "offset": [0, 0.3], "isTrigger": True},
      {"type": "DemoTarget", "controller": {"ref": "demo"}}]},
  {"name": "Ball", "id": "ball", "position": [-2.5, 5.5], "components": [sprite("art/demo/ball.svg", 4),
      {"type": "CircleCollider2D", "radius": 0.58, "isTrigger": True}]},
  {"name": "Sparkles", "position": [0, 2.5], "components": [{"type": "ParticleSystem", "loop": True, "playOnAwake": True,
      "rate": 6, "lifetime": [1.0, 1.8], "speed": [0.4, 1.2], "startSize": [0.2, 0.45], "endSizeFactor": 0.2,
      "startColor": "#FFC83DFF", "endColor": "#FFFFFF00", "spreadAngle": 360, "shapeRadius": 1.2,
      "sprite": "art/ui/star_particle.svg", "sortingOrder": 5}]},
  {"name": "Ding", "id": "ding", "components": [{"type": "AudioSource", "clip": "audio/coin.wav", "volume": 0.8}]},
  {"name": "Music", "components": [{"type": "AudioSource", "clip": "audio/music_play.ogg", "loop": True, "playOnAwake": True, "volume": 0.5}]},
  {"name": "Demo", "id": "demo", "components": [{"type": "DemoController", "pip": {"ref": "pip"}, "ball": {"ref": "ball"},
      "counter": {"ref": "counter"}, "status": {"ref": "status"}, "ding": {"ref": "ding"}}]},
  {"name": "UI", "components": [{"type": "Canvas"}, {"type": "RectTransform"}, safe_area("demoSafeArea")], "children": [
   {"name": "DemoSafeArea", "id": "demoSafeArea", "components": [fill()], "children": [
    {"name": "TitleBar", "components": [rt([0.5,1],[0.5,1],[0.5,1],[960,150],[0,-60]),
        {"type": "Image", "sprite": "art/ui/panel.svg", "imageType": "Sliced", "border": [32,32,32,32]}], "children": [
      {"name": "Title", "components": [rt([0,0],[1,1],[0.5,0.5],[-40,-20],[0,0]), text("Puzzle Isle engine demo", 60)]}]},
    {"name": "Counter", "id": "counter", "components": [rt([0.5,1],[0.5,1],[0.5,1],[900,80],[0,-230]), text("routine: 0 s", 48, "#FFFFFF", outlineColor="#2B2340", outlineWidth=3)]},
    {"name": "Status", "id": "status", "components": [rt([0.5,0],[0.5,0],[0.5,0],[900,80],[0,420]), text("tap the button", 48, "#FFFFFF", outlineColor="#2B2340", outlineWidth=3)]},
    {"name": "btnPoke", "components": [rt([0.5,0],[0.5,0],[0.5,0],[420,160],[0,200]),
        {"type": "Image", "sprite": "art/ui/button_leaf.svg", "imageType": "Sliced", "border": [48,48,48,48]},
        {"type": "Button", "onClick": [{"target": {"ref": "demo"}, "component": "DemoController", "method": "Poke"}]}], "children": [
      {"name": "Label", "components": [rt([0,0],[1,1],[0.5,0.5],[0,0],[0,9]), text("Poke Pip", 56, "#FFFFFF", outlineColor="#2B2340", outlineWidth=3, raycastTarget=False)]}]},
  ]}]},
]
json.dump({"objects": objs}, open(os.path.join(ROOT, "content/scenes/Demo.json"), "w"), indent=1)
