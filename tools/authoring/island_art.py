"""Writes the island panel's and the menu's SVG art into content/art/island and content/art/menu.

Buildings are assembled from a few parts (body, roof, door, windows, extras) so that each plot has
its own silhouette and each of its three looks a different roof, palette and detail. Run it after
changing a shape, then look at a headless screenshot of the panel."""
import os
from common import ROOT, INK

OUT = os.path.join(ROOT, "content/art/island")
MENU = os.path.join(ROOT, "content/art/menu")
S = 'stroke="%s" stroke-width="8" stroke-linejoin="round" stroke-linecap="round"' % INK
S5 = 'stroke="%s" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"' % INK

def svg(w, h, body):
    return '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n' % (w, h, w, h, body)

def write(folder, name, text):
    with open(os.path.join(folder, name), "w") as f:
        f.write(text)

# ---- building parts (canvas 240 x 300, ground line at y = 288) ----
W, H, G = 240, 300, 288
LIFT = 40  # the plot boxes below are given for a ground line at 248

def shade(c):
    # A darker tint of a #RRGGBB colour, for the lower band of a shape.
    r, g, b = (int(c[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * 0.8), int(g * 0.8), int(b * 0.8))

def body(x, y, w, h, c, r=10):
    return ('<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s"/>' % (x, y, w, h, r, shade(c)) +
            '<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s"/>' % (x, y, w, h - 12, r, c) +
            '<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="none" %s/>' % (x, y, w, h, r, S))

def roof(kind, x, y, w, c):
    cx = x + w / 2
    if kind == "gable":
        return '<path d="M%d,%d L%d,%d L%d,%d Z" fill="%s" %s/>' % (x - 14, y + 6, cx, y - 62, x + w + 14, y + 6, c, S)
    if kind == "dome":
        return '<path d="M%d,%d A%d,%d 0 0 1 %d,%d Z" fill="%s" %s/>' % (x - 4, y + 4, w / 2 + 4, w / 2 - 6, x + w + 4, y + 4, c, S)
    if kind == "cone":
        return '<path d="M%d,%d L%d,%d L%d,%d Q%d,%d %d,%d Z" fill="%s" %s/>' % (
            x - 10, y + 8, cx, y - 90, x + w + 10, y + 8, cx, y + 22, x - 10, y + 8, c, S)
    if kind == "flat":  # crenellated top
        d = "M%d,%d " % (x - 6, y + 8)
        n = 5
        step = (w + 12) / n
        for i in range(n):
            x0 = x - 6 + i * step
            d += "L%d,%d L%d,%d L%d,%d L%d,%d " % (x0, y - 22, x0 + step * 0.55, y - 22, x0 + step * 0.55, y - 6, x0 + step, y - 6)
        d += "L%d,%d Z" % (x + w + 6, y + 8)
        return '<path d="%s" fill="%s" %s/>' % (d, c, S)
    if kind == "tent":  # striped awning roof
        return ('<path d="M%d,%d L%d,%d L%d,%d Z" fill="%s" %s/>' % (x - 18, y + 10, cx, y - 48, x + w + 18, y + 10, c, S) +
                '<path d="M%d,%d L%d,%d M%d,%d L%d,%d" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" opacity="0.7"/>' % (
                    cx - w * 0.22, y, cx - 4, y - 38, cx + w * 0.22, y, cx + 4, y - 38))
    if kind == "round":  # onion top
        return ('<path d="M%d,%d C%d,%d %d,%d %d,%d C%d,%d %d,%d %d,%d Z" fill="%s" %s/>' % (
            x - 6, y + 6, x - 10, y - 40, cx - 10, y - 50, cx, y - 86, cx + 10, y - 50, x + w + 10, y - 40, x + w + 6, y + 6, c, S))
    return ""

def door(cx, c):
    return '<path d="M%d,%d L%d,%d A18,18 0 0 1 %d,%d L%d,%d Z" fill="%s" %s/>' % (cx - 18, G, cx - 18, G - 40, cx + 18, G - 40, cx + 18, G, c, S5)

def window(x, y, s=30, c="#8FD3FF", round_=False):
    if round_:
        return '<circle cx="%d" cy="%d" r="%d" fill="%s" %s/>' % (x + s / 2, y + s / 2, s / 2, c, S5)
    return ('<rect x="%d" y="%d" width="%d" height="%d" rx="6" fill="%s" %s/>' % (x, y, s, s, c, S5) +
            '<path d="M%d,%d L%d,%d" stroke="%s" stroke-width="4"/>' % (x + s / 2, y + 3, x + s / 2, y + s - 3, INK))

def extra(kind, x, y, w, c):
    cx = x + w / 2
    if kind == "chimney":
        return '<rect x="%d" y="%d" width="22" height="46" rx="4" fill="%s" %s/>' % (x + w - 40, y - 60, "#C98A4B", S5)
    if kind == "flag":
        return ('<path d="M%d,%d L%d,%d" %s/>' % (cx, y - 20, cx, y - 140, S5) +
                '<path d="M%d,%d L%d,%d L%d,%d Z" fill="%s" %s/>' % (cx, y - 140, cx + 44, y - 126, cx, y - 112, c, S5))
    if kind == "flowers":
        out = '<rect x="%d" y="%d" width="%d" height="14" rx="5" fill="#C98A4B" %s/>' % (x + 8, G - 62, w - 16, S5)
        for i in range(4):
            fx = x + 22 + i * (w - 44) / 3
            out += '<circle cx="%d" cy="%d" r="9" fill="%s" %s/>' % (fx, G - 68, ["#FF7A6B", "#FFC83D", "#FFB3C7", "#8B5FBF"][i], S5)
        return out
    if kind == "blades":
        out = ""
        for a in (20, 110, 200, 290):
            out += '<rect x="-11" y="-66" width="22" height="62" rx="8" fill="#FFF4E0" %s transform="translate(%d %d) rotate(%d)"/>' % (
                S5, cx, y - 50, a)
        return out + '<circle cx="%d" cy="%d" r="12" fill="%s" %s/>' % (cx, y - 50, c, S5)
    if kind == "lamp":
        return ('<rect x="%d" y="%d" width="40" height="34" rx="8" fill="#FFC83D" %s/>' % (cx - 20, y - 44, S5) +
                '<path d="M%d,%d L%d,%d" stroke="#FFE79A" stroke-width="6" stroke-linecap="round"/>' % (cx - 70, y - 30, cx - 28, y - 28))
    if kind == "clock":
        return ('<circle cx="%d" cy="%d" r="22" fill="#FFFFFF" %s/>' % (cx, y + 34, S5) +
                '<path d="M%d,%d L%d,%d L%d,%d" fill="none" %s/>' % (cx, y + 20, cx, y + 34, cx + 12, y + 40, S5))
    if kind == "scope":
        return '<rect x="-11" y="-70" width="22" height="70" rx="8" fill="#9AA5B1" %s transform="translate(%d %d) rotate(40)"/>' % (
            S5, cx + 20, y - 30)
    if kind == "sign":
        return ('<rect x="%d" y="%d" width="%d" height="28" rx="10" fill="#FFF4E0" %s/>' % (x + 16, y + 12, w - 32, S5) +
                '<circle cx="%d" cy="%d" r="7" fill="%s"/>' % (cx, y + 26, c))
    if kind == "panes":
        out = ""
        for i in range(3):
            out += '<path d="M%d,%d L%d,%d" stroke="#FFFFFF" stroke-width="5" opacity="0.8"/>' % (x + 22 + i * (w - 44) / 2, y + 14, x + 22 + i * (w - 44) / 2, G - 14)
        return out
    if kind == "palm":
        return ('<path d="M%d,%d C%d,%d %d,%d %d,%d" fill="none" stroke="%s" stroke-width="18" stroke-linecap="round"/>' % (
            x + w + 8, G, x + w + 2, G - 60, x + w + 12, G - 120, x + w + 4, G - 150, INK) +
                '<path d="M%d,%d C%d,%d %d,%d %d,%d" fill="none" stroke="#C98A4B" stroke-width="9" stroke-linecap="round"/>' % (
            x + w + 8, G, x + w + 2, G - 60, x + w + 12, G - 120, x + w + 4, G - 150) +
                '<path d="M%d,%d C%d,%d %d,%d %d,%d C%d,%d %d,%d %d,%d Z" fill="#6CC76C" %s/>' % (
            x + w + 4, G - 150, x + w - 40, G - 190, x + w - 70, G - 170, x + w - 80, G - 130,
            x + w - 50, G - 150, x + w - 20, G - 150, x + w + 4, G - 150, S5))
    return ""

# Each plot: body box and the extras it always has; each look: roof, body, roof colour, detail.
PLOTS = [
  # island 0, the meadow
  [dict(box=(50, 130, 140, 118), keep=["window2"], looks=[("gable", "#FFF4E0", "#FF7A6B", "chimney"), ("gable", "#FFB3C7", "#8B5FBF", "flowers"), ("dome", "#8FD3FF", "#3FA7D6", "flag")]),
   dict(box=(80, 110, 80, 138), keep=["window1"], looks=[("cone", "#F2D29B", "#FF7A6B", "blades"), ("cone", "#FFF4E0", "#3FA7D6", "blades"), ("round", "#FFC83D", "#8B5FBF", "blades")]),
   dict(box=(40, 140, 160, 108), keep=["barn"], looks=[("gable", "#FF7A6B", "#9AA5B1", "sign"), ("gable", "#6CC76C", "#FFF4E0", "flowers"), ("tent", "#FFC83D", "#FF7A6B", "sign")]),
   dict(box=(62, 150, 116, 98), keep=["window2"], looks=[("tent", "#FFF4E0", "#FF7A6B", "sign"), ("tent", "#FFF4E0", "#6CC76C", "flowers"), ("dome", "#FFB3C7", "#FFC83D", "flag")]),
   dict(box=(70, 110, 100, 138), keep=["window1"], looks=[("flat", "#9AA5B1", "#9AA5B1", "flag"), ("cone", "#FFF4E0", "#8B5FBF", "flag"), ("round", "#F2D29B", "#6CC76C", "clock")])],
  # island 1, the beach
  [dict(box=(56, 150, 128, 98), keep=["palm"], looks=[("tent", "#F2D29B", "#C98A4B", "sign"), ("tent", "#FFF4E0", "#3FA7D6", "flowers"), ("dome", "#8FD3FF", "#FFC83D", "flag")]),
   dict(box=(90, 80, 60, 168), keep=["stripes"], looks=[("cone", "#FFFFFF", "#FF7A6B", "lamp"), ("cone", "#FFF4E0", "#3FA7D6", "lamp"), ("dome", "#FFC83D", "#8B5FBF", "lamp")]),
   dict(box=(54, 146, 132, 102), keep=["window2"], looks=[("tent", "#FFB3C7", "#FF7A6B", "sign"), ("tent", "#8FD3FF", "#FFF4E0", "sign"), ("round", "#FFF4E0", "#FFB3C7", "flag")]),
   dict(box=(44, 158, 152, 90), keep=["panes"], looks=[("flat", "#3FA7D6", "#FFF4E0", "flag"), ("gable", "#FFF4E0", "#3FA7D6", "sign"), ("dome", "#F2D29B", "#6CC76C", "flowers")]),
   dict(box=(60, 130, 120, 118), keep=["window2", "palm"], looks=[("gable", "#FFC83D", "#FF7A6B", "chimney"), ("dome", "#FFF4E0", "#6CC76C", "flowers"), ("tent", "#8FD3FF", "#8B5FBF", "sign")])],
  # island 2, the peak
  [dict(box=(66, 100, 108, 148), keep=["window1"], looks=[("flat", "#9AA5B1", "#9AA5B1", "flag"), ("cone", "#9AA5B1", "#8B5FBF", "flag"), ("round", "#FFF4E0", "#FFC83D", "flag")]),
   dict(box=(56, 140, 128, 108), keep=["window2"], looks=[("dome", "#FFF4E0", "#9AA5B1", "scope"), ("dome", "#8B5FBF", "#FFC83D", "scope"), ("dome", "#3FA7D6", "#FFF4E0", "scope")]),
   dict(box=(40, 146, 160, 102), keep=["panes"], looks=[("gable", "#8FD3FF", "#6CC76C", "flowers"), ("dome", "#8FD3FF", "#FFF4E0", "flowers"), ("tent", "#8FD3FF", "#FF7A6B", "flowers")]),
   dict(box=(58, 136, 124, 112), keep=["window2"], looks=[("gable", "#F2D29B", "#C98A4B", "chimney"), ("round", "#FFB3C7", "#FF7A6B", "sign"), ("tent", "#FFF4E0", "#FFC83D", "chimney")]),
   dict(box=(84, 70, 72, 178), keep=["clock"], looks=[("cone", "#F2D29B", "#3FA7D6", "flag"), ("round", "#FFF4E0", "#FFC83D", "flag"), ("flat", "#9AA5B1", "#9AA5B1", "lamp")])],
]

def building(plot, look):
    x, y, w, h = plot["box"]
    y += LIFT
    rk, bc, rc, ex = plot["looks"][look]
    cx = x + w / 2
    back, front = "", ""
    if ex in ("chimney", "flag"):
        back += extra(ex, x, y, w, rc)
    parts = [body(x, y, w, h, bc)]
    keep = plot["keep"]
    if "stripes" in keep:
        for i in range(1, 4):
            parts.append('<rect x="%d" y="%d" width="%d" height="16" fill="%s"/>' % (x + 4, y + i * h / 4 - 8, w - 8, rc))
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" rx="10" fill="none" %s/>' % (x, y, w, h, S))
    if "barn" in keep:
        parts.append('<path d="M%d,%d L%d,%d M%d,%d L%d,%d" %s/>' % (cx - 34, G - 4, cx + 34, G - 70, cx + 34, G - 4, cx - 34, G - 70, S5))
        parts.append('<rect x="%d" y="%d" width="68" height="68" rx="6" fill="none" %s/>' % (cx - 34, G - 70, S5))
    else:
        parts.append(door(cx, rc if rc != bc else "#C98A4B"))
    if "window2" in keep:
        parts.append(window(x + 14, y + 22) + window(x + w - 44, y + 22))
    if "window1" in keep:
        parts.append(window(cx - 16, y + 24, 32, round_=True))
    if "panes" in keep:
        parts.append(extra("panes", x, y, w, rc))
    if "clock" in keep:
        parts.append(extra("clock", x, y, w, rc))
    if "palm" in keep:
        front += extra("palm", x, y, w, rc)
    parts.append(roof(rk, x, y, w, rc))
    if ex not in ("chimney", "flag"):
        front += extra(ex, x, y, w, rc)
    shadow = '<ellipse cx="%d" cy="%d" rx="%d" ry="12" fill="%s" opacity="0.25"/>' % (cx, G + 2, w / 2 + 30, INK)
    return svg(W, H, shadow + back + "".join(parts) + front)

def island_ground(k):
    grass, rim = [("#6CC76C", "#F2D29B"), ("#F2D29B", "#FFF4E0"), ("#9AA5B1", "#F2D29B")][k]
    top = ["#8EDB7E", "#FFE2B0", "#B9C2CC"][k]
    deco = ""
    if k == 0:
        for (x, y) in [(120, 330), (880, 400), (160, 780), (860, 760)]:
            deco += '<circle cx="%d" cy="%d" r="34" fill="#4FA254" %s/>' % (x, y, S5)
    elif k == 1:
        for (x, y) in [(140, 380), (870, 720)]:
            deco += '<path d="M%d,%d l24,-8 l-6,22 z" fill="#FF7A6B" %s/>' % (x, y, S5)
        deco += '<path d="M800,330 q30,-20 60,0" fill="none" %s/>' % S5
    else:
        deco += '<path d="M420,200 L500,90 L580,200 Z" fill="#FFFFFF" %s/>' % S5
        deco += '<path d="M120,420 L170,350 L220,420 Z" fill="#FFFFFF" %s/>' % S5
    return svg(1000, 1000,
        '<ellipse cx="500" cy="560" rx="490" ry="420" fill="#8FD3FF" opacity="0.6"/>'
        '<path d="M70,520 C60,300 260,170 500,170 C760,170 950,300 935,540 C920,800 740,930 500,930 C250,930 80,790 70,520 Z" fill="%s" %s/>'
        '<path d="M100,510 C95,320 280,210 500,210 C740,210 905,320 895,520 C885,740 720,860 500,860 C270,860 105,730 100,510 Z" fill="%s"/>'
        '<path d="M140,500 C140,340 300,250 500,250 C700,250 860,340 855,500 C850,690 700,800 500,800 C300,800 145,680 140,500 Z" fill="%s"/>%s' % (
            rim, S, grass, top, deco))

def plot_empty():
    return svg(200, 120,
        '<ellipse cx="100" cy="70" rx="88" ry="40" fill="#C98A4B" %s/>'
        '<ellipse cx="100" cy="66" rx="70" ry="28" fill="#E0B07A"/>'
        '<path d="M40,64 L40,28 M160,64 L160,28 M100,40 L100,8" %s/>'
        '<path d="M40,30 L100,10 L160,30" fill="none" stroke="#FF7A6B" stroke-width="5" stroke-dasharray="10 8"/>' % (S, S5))

def bar(c):
    return svg(220, 90, '<rect x="4" y="4" width="212" height="82" rx="38" fill="%s"/>'
               '<rect x="4" y="4" width="212" height="70" rx="38" fill="%s"/>'
               '<rect x="4" y="4" width="212" height="82" rx="38" fill="none" %s/>' % (shade(c), c, S))

def scaffold():
    out = '<g transform="translate(0 40)">' + '<rect x="50" y="110" width="140" height="138" fill="#F2D29B" opacity="0.6"/>'
    for x in (50, 120, 190):
        out += '<path d="M%d,248 L%d,100" %s/>' % (x, x, S)
    for y in (150, 200):
        out += '<path d="M40,%d L200,%d" %s/>' % (y, y, S)
    out += '<path d="M50,200 L120,150 L190,200" fill="none" stroke="#C98A4B" stroke-width="6"/>'
    out += '<path d="M30,248 L30,30 L210,30" fill="none" stroke="#FFC83D" stroke-width="14" stroke-linecap="round"/>'
    out += '<path d="M30,248 L30,30 L210,30" fill="none" %s/>' % S5
    out += '<path d="M180,30 L180,80" %s/><rect x="166" y="80" width="28" height="22" rx="4" fill="#FF7A6B" %s/>' % (S5, S5)
    return svg(W, H, out + '</g>')

def hammer():
    return svg(90, 90, '<rect x="40" y="30" width="12" height="56" rx="5" fill="#C98A4B" %s/>'
               '<rect x="16" y="8" width="60" height="28" rx="8" fill="#9AA5B1" %s/>' % (S5, S5))

def puff():
    return svg(120, 120, '<circle cx="60" cy="60" r="50" fill="#FFF4E0"/><circle cx="48" cy="48" r="22" fill="#FFFFFF" opacity="0.8"/>')

def spark():
    return svg(100, 100, '<polygon points="50,4 60,40 96,50 60,60 50,96 40,60 4,50 40,40" fill="#FFE79A" stroke="#FFC83D" stroke-width="4" stroke-linejoin="round"/>')

def frame(c, wdt):
    return svg(200, 200, '<rect x="8" y="8" width="184" height="184" rx="30" fill="#FFF4E0"/>'
               '<rect x="8" y="8" width="184" height="184" rx="30" fill="none" stroke="%s" stroke-width="%d"/>' % (c, wdt))

def arrow(left):
    pts = "58,30 30,70 58,110" if left else "62,30 90,70 62,110"
    return svg(120, 140, '<circle cx="60" cy="70" r="54" fill="#FFC83D" %s/><polyline points="%s" fill="none" %s/>' % (S, pts, S))

def cloud_cover():
    return svg(1000, 800, '<path d="M120,560 C40,560 40,420 150,420 C150,280 330,250 380,350 C420,200 640,200 660,350 C720,260 900,300 860,440 C980,450 980,600 860,600 L160,600 Z" fill="#FFFFFF" %s/>'
               '<path d="M200,560 L820,560" stroke="#E4EEF7" stroke-width="24" stroke-linecap="round"/>' % S)

def sea():
    waves = "".join('<path d="M%d,%d q30,-18 60,0 q30,18 60,0" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.45"/>' % (x, y)
                    for x, y in [(80, 180), (760, 320), (260, 620), (820, 900), (120, 1240), (640, 1500), (300, 1800), (860, 1720)])
    return svg(1080, 1920, '<defs><linearGradient id="s" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="#8FD3FF"/>'
               '<stop offset="100%" stop-color="#3FA7D6"/></linearGradient></defs><rect width="1080" height="1920" fill="url(#s)"/>' + waves)

os.makedirs(OUT, exist_ok=True)
write(OUT, "sea.svg", sea())
for k, plots in enumerate(PLOTS):
    write(OUT, "ground%d.svg" % k, island_ground(k))
    for i, p in enumerate(plots):
        for j in range(3):
            write(OUT, "b%d_%d_%d.svg" % (k, i, j), building(p, j))
for name, text in [("plot.svg", plot_empty()), ("bar_lock.svg", bar("#9AA5B1")), ("bar_unlock.svg", bar("#6CC76C")),
                   ("scaffold.svg", scaffold()), ("hammer.svg", hammer()), ("puff.svg", puff()), ("spark.svg", spark()),
                   ("frame_on.svg", frame("#FFC83D", 16)), ("frame_off.svg", frame("#2B2340", 6)),
                   ("arrow_left.svg", arrow(True)), ("arrow_right.svg", arrow(False)), ("clouds.svg", cloud_cover())]:
    write(OUT, name, text)

# ---- menu ----
def chapter_pic(k):
    frame_ = '<rect x="6" y="6" width="388" height="303" rx="30" fill="%s"/>' % ["#FFE79A", "#FFB3C7", "#8FD3FF", "#B9E5A8"][k]
    border = '<rect x="6" y="6" width="388" height="303" rx="30" fill="none" %s/>' % S
    if k == 0:  # a sly look at the neighbour's test
        art = ('<rect x="110" y="70" width="180" height="210" rx="10" fill="#FFFFFF" transform="rotate(-8 200 175)" %s/>' % S +
               ''.join('<path d="M140,%d L260,%d" stroke="#9AA5B1" stroke-width="8" stroke-linecap="round" transform="rotate(-8 200 175)"/>' % (y, y) for y in (120, 150, 180, 210)) +
               '<path d="M150,230 l20,20 l40,-50" fill="none" stroke="#FF7A6B" stroke-width="10" stroke-linecap="round" transform="rotate(-8 200 175)"/>'
               '<circle cx="300" cy="80" r="52" fill="#F2D29B" %s/>' % S +
               '<path d="M262,72 Q300,54 338,72" fill="#2B2340"/><circle cx="284" cy="84" r="7" fill="#2B2340"/><circle cx="316" cy="84" r="7" fill="#2B2340"/>'
               '<circle cx="286" cy="82" r="2.5" fill="#FFFFFF"/><circle cx="318" cy="82" r="2.5" fill="#FFFFFF"/>'
               '<path d="M288,106 Q304,100 316,108" fill="none" %s/>' % S5)
    elif k == 1:  # a cheerful face
        art = ('<circle cx="200" cy="165" r="105" fill="#F2D29B" %s/>' % S +
               '<path d="M110,130 C120,60 280,50 292,132 C250,100 150,100 110,130 Z" fill="#8B5FBF" %s/>' % S5 +
               '<circle cx="165" cy="160" r="11" fill="#2B2340"/><circle cx="235" cy="160" r="11" fill="#2B2340"/>'
               '<circle cx="168" cy="156" r="4" fill="#FFFFFF"/><circle cx="238" cy="156" r="4" fill="#FFFFFF"/>'
               '<circle cx="140" cy="195" r="14" fill="#FFB3C7"/><circle cx="260" cy="195" r="14" fill="#FFB3C7"/>'
               '<path d="M160,205 Q200,245 240,205" fill="#FFFFFF" %s/>' % S5)
    elif k == 2:  # rings around a ball
        art = ''.join('<circle cx="200" cy="160" r="%d" fill="none" stroke="%s" stroke-width="18"/>' % (r, c)
                      for r, c in [(110, "#FF7A6B"), (82, "#FFC83D"), (54, "#6CC76C")]) + \
              '<circle cx="200" cy="160" r="120" fill="none" %s/>' % S + \
              '<circle cx="200" cy="160" r="30" fill="#3FA7D6" %s/>' % S + \
              '<circle cx="190" cy="150" r="8" fill="#FFFFFF" opacity="0.7"/>'
    else:  # a globe with a plane going round
        art = ('<circle cx="200" cy="165" r="100" fill="#3FA7D6" %s/>' % S +
               '<path d="M130,110 C160,100 180,130 160,150 C140,170 170,200 150,225 C120,200 110,150 130,110 Z" fill="#6CC76C" %s/>' % S5 +
               '<path d="M230,90 C270,100 290,140 270,170 C250,160 240,190 220,180 C210,150 220,120 230,90 Z" fill="#6CC76C" %s/>' % S5 +
               '<path d="M70,200 C120,290 300,290 340,160" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-dasharray="14 10"/>'
               '<path d="M330,140 l30,-10 l-10,14 l12,8 l-30,6 z" fill="#FFFFFF" %s/>' % S5)
    return svg(400, 315, frame_ + art + border)

def badge():
    return svg(160, 160, '<circle cx="80" cy="76" r="64" fill="#4FA254"/><circle cx="80" cy="72" r="60" fill="#6CC76C"/>'
               '<circle cx="80" cy="76" r="64" fill="none" %s/>'
               '<path d="M48,78 L70,100 L114,54" fill="none" stroke="#FFFFFF" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'
               '<path d="M48,78 L70,100 L114,54" fill="none" %s/>' % (S, S5))

def menu_bg():
    return svg(1700, 900, '<rect x="0" y="612" width="1700" height="288" fill="#3FA7D6"/><g transform="translate(300 0)">'
        '<path d="M0,620 C200,580 400,640 550,610 C700,580 900,640 1100,600 L1100,1500 L0,1500 Z" fill="#3FA7D6"/>'
        '<path d="M0,660 C180,640 360,690 550,660 C740,630 920,690 1100,650" fill="none" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" opacity="0.6"/>'
        '<path d="M200,640 C260,520 420,480 550,480 C700,480 840,520 900,640 Z" fill="#F2D29B" %s/>'
        '<path d="M300,560 C360,510 460,500 550,500 C650,500 740,510 800,560 C700,545 400,545 300,560 Z" fill="#6CC76C"/>'
        '<ellipse cx="170" cy="180" rx="90" ry="34" fill="#FFFFFF" opacity="0.9"/><ellipse cx="210" cy="160" rx="60" ry="34" fill="#FFFFFF" opacity="0.9"/>'
        '<ellipse cx="900" cy="120" rx="80" ry="30" fill="#FFFFFF" opacity="0.9"/><ellipse cx="940" cy="100" rx="50" ry="30" fill="#FFFFFF" opacity="0.9"/>'
        '<circle cx="960" cy="300" r="60" fill="#FFC83D" opacity="0.9"/></g>' % S)

os.makedirs(MENU, exist_ok=True)
for k, name in enumerate(["cheating", "human", "circle", "around"]):
    write(MENU, "chapter_%s.svg" % name, chapter_pic(k))
write(MENU, "badge_done.svg", badge())
write(MENU, "background.svg", menu_bg())
write(MENU, "sea_fill.svg", svg(100, 100, '<rect width="100" height="100" fill="#3FA7D6"/>'))
