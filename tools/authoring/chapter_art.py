"""Small drawing kit for the chapter levels' art: flat SVG pictures at 100 px a world unit.

Every picture is centred on its object's position. `Pic(w, h)` is a picture w x h units; draw with
world-like coordinates measured from its centre (x right, y up, in units), and `save` it under
content/art/levels/<folder>/. `Background()` is the full 12 x 20 screen, origin at the screen centre,
so checkpoints and props line up with the template's positions.
"""
import os

from level_kit import ROOT

INK, CREAM, SKY, LEAF, SUN, CORAL = "#2B2340", "#FFF4E0", "#8FD3FF", "#6CC76C", "#FFC83D", "#FF7A6B"
PLUM, SEA, SAND, ROSE, STONE, WHITE = "#8B5FBF", "#3FA7D6", "#F2D29B", "#FFB3C7", "#9AA5B1", "#FFFFFF"
SKIN, SKIN2, WOOD, DARK = "#FFD9B8", "#C98A5B", "#C98A4B", "#6B5A7A"
LINE = f'stroke="{INK}" stroke-width="8" stroke-linejoin="round" stroke-linecap="round"'


def _n(v):
    s = f"{v:.1f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Pic:
    def __init__(self, w, h, k=1.0):
        """w x h units before scaling; every length is multiplied by k (line widths are not)."""
        self.k = k
        self.w, self.h, self.parts = w * k, h * k, []
        self._k = k

    # unit coordinates (from the centre, y up) to pixels
    def X(self, x): return _n(self.w * 50 + x * 100 * self._k)
    def Y(self, y): return _n(self.h * 50 - y * 100 * self._k)
    def P(self, x, y): return f"{self.X(x)},{self.Y(y)}"

    def raw(self, s):
        self.parts.append(s)
        return self

    def circle(self, x, y, r, fill, line=True, extra=""):
        return self.raw(f'<circle cx="{self.X(x)}" cy="{self.Y(y)}" r="{_n(r * 100 * self._k)}" fill="{fill}" '
                        f'{LINE if line else ""} {extra}/>')

    def ellipse(self, x, y, rx, ry, fill, line=True, extra=""):
        return self.raw(f'<ellipse cx="{self.X(x)}" cy="{self.Y(y)}" rx="{_n(rx * 100 * self._k)}" ry="{_n(ry * 100 * self._k)}" '
                        f'fill="{fill}" {LINE if line else ""} {extra}/>')

    def rect(self, x, y, w, h, fill, r=0.0, line=True, extra=""):
        """Rectangle centred at (x, y)."""
        return self.raw(f'<rect x="{self.X(x - w / 2)}" y="{self.Y(y + h / 2)}" width="{_n(w * 100 * self._k)}" '
                        f'height="{_n(h * 100 * self._k)}" rx="{_n(r * 100 * self._k)}" fill="{fill}" {LINE if line else ""} {extra}/>')

    def path(self, d, fill="none", line=True, width=None, color=INK, extra=""):
        """d: a list of commands: ("M", x, y), ("L", x, y), ("Q", cx, cy, x, y), ("Z",)."""
        out = []
        for c in d:
            pts = c[1:]
            out.append(c[0] + " ".join(self.P(pts[i], pts[i + 1]) for i in range(0, len(pts), 2)))
        st = ""
        if line:
            st = (f'stroke="{color}" stroke-width="{width or 8}" stroke-linejoin="round" '
                  f'stroke-linecap="round"')
        return self.raw(f'<path d="{" ".join(out)}" fill="{fill}" {st} {extra}/>')

    def poly(self, pts, fill="none", close=True, **kw):
        d = [("M",) + tuple(pts[0])] + [("L",) + tuple(p) for p in pts[1:]] + ([("Z",)] if close else [])
        return self.path(d, fill, **kw)

    def line(self, a, b, width=8, color=INK, extra=""):
        return self.path([("M",) + tuple(a), ("L",) + tuple(b)], width=width, color=color, extra=extra)

    def text(self, x, y, s, size=0.6, fill=INK, weight="bold"):
        return self.raw(f'<text x="{self.X(x)}" y="{self.Y(y)}" font-size="{_n(size * 100)}" '
                        f'font-family="sans-serif" font-weight="{weight}" text-anchor="middle" '
                        f'fill="{fill}">{s}</text>')

    def dots(self, pts, r=0.1, fill=WHITE, opacity=0.85):
        """Faint guide dots (where a Draw line should pass)."""
        for (x, y) in pts:
            self.raw(f'<circle cx="{self.X(x)}" cy="{self.Y(y)}" r="{_n(r * 100 * self._k)}" fill="{fill}" '
                     f'stroke="{INK}" stroke-width="4" opacity="{opacity}"/>')
        return self

    def face(self, x, y, r=0.62, skin=SKIN, mood="smile", look=0.0, blush=False):
        """A round head with dot eyes (white highlight) and a mood: smile, grin, frown, worried,
        o, sleep, smug, cross."""
        self.circle(x, y, r, skin)
        ex, ey = r * 0.36, y + r * 0.12
        if mood == "sleep":
            for sx in (-1, 1):
                self.path([("M", x + sx * ex - 0.12, ey), ("Q", x + sx * ex, ey - 0.1, x + sx * ex + 0.12, ey)], width=6)
        else:
            for sx in (-1, 1):
                self.circle(x + sx * ex + look, ey, 0.08 if mood != "o" else 0.1, INK, line=False)
                self.circle(x + sx * ex + look + 0.03, ey + 0.03, 0.025, WHITE, line=False)
        if mood in ("frown", "worried", "cross"):
            for sx in (-1, 1):
                inner = -0.06 if mood == "cross" else 0.06
                self.line((x + sx * ex - sx * 0.12, ey + 0.2 + inner), (x + sx * ex + sx * 0.12, ey + 0.2 - inner), width=6)
        my = y - r * 0.42
        if mood in ("smile", "smug"):
            self.path([("M", x - 0.2, my + 0.05), ("Q", x, my - 0.15 if mood == "smile" else my - 0.05, x + 0.22, my + 0.08)], width=6)
        elif mood == "grin":
            self.path([("M", x - 0.26, my + 0.06), ("Q", x, my - 0.32, x + 0.26, my + 0.06), ("Z",)], fill=CORAL, width=6)
        elif mood in ("frown", "worried", "cross"):
            self.path([("M", x - 0.18, my - 0.05), ("Q", x, my + 0.12, x + 0.18, my - 0.05)], width=6)
        elif mood == "o":
            self.ellipse(x, my - 0.02, 0.09, 0.12, INK, line=False)
        elif mood == "sleep":
            self.path([("M", x - 0.1, my), ("L", x + 0.1, my)], width=6)
        if blush:
            for sx in (-1, 1):
                self.ellipse(x + sx * r * 0.6, y - r * 0.15, 0.12, 0.07, ROSE, line=False, extra='opacity="0.8"')
        return self

    def body(self, x, y, w=1.5, h=1.2, fill=SEA):
        """Shoulders and chest under a head at (x, y + h/2 + a bit)."""
        return self.path([("M", x - w / 2, y - h / 2), ("Q", x - w / 2, y + h / 2, x, y + h / 2),
                          ("Q", x + w / 2, y + h / 2, x + w / 2, y - h / 2), ("Z",)], fill=fill)

    def svg(self):
        W, H = _n(self.w * 100), _n(self.h * 100)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
                + "\n".join(self.parts) + "\n</svg>\n")

    def save(self, folder, name):
        d = os.path.join(ROOT, "content", "art", "levels", folder)
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, name), "w") as f:
            f.write(self.svg())
        return f"art/levels/{folder}/{name}"


def Background(top=SKY, floor=SAND, floor_y=-3.6, band=None):
    """The full screen: a sky (or wall) colour with a lighter band, a floor from `floor_y` down."""
    b = Pic(12, 20)
    b.rect(0, 0, 12, 20, top, line=False)
    if band:
        b.rect(0, 1.5, 12, 4, band, line=False, extra='opacity="0.5"')
    b.rect(0, (floor_y - 10) / 2, 12, floor_y + 10, floor, line=False)
    b.line((-6, floor_y), (6, floor_y))
    return b


SEGMENTS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd",
            "6": "afgedc", "7": "abc", "8": "abcdefg", "9": "abcfgd"}


def digit(p, x, y, d, h=1.0, color=INK, width=14):
    """A seven-segment digit `d` of height h centred at (x, y) on picture p."""
    w = h * 0.5
    ends = {"a": ((-w / 2, h / 2), (w / 2, h / 2)), "b": ((w / 2, h / 2), (w / 2, 0)),
            "c": ((w / 2, 0), (w / 2, -h / 2)), "d": ((-w / 2, -h / 2), (w / 2, -h / 2)),
            "e": ((-w / 2, 0), (-w / 2, -h / 2)), "f": ((-w / 2, h / 2), (-w / 2, 0)),
            "g": ((-w / 2, 0), (w / 2, 0))}
    for s in SEGMENTS[d]:
        (x0, y0), (x1, y1) = ends[s]
        p.line((x + x0, y + y0), (x + x1, y + y1), width=width, color=color)
    return p


def heart(p, x, y, r, fill=CORAL):
    return p.path([("M", x, y - r), ("Q", x - 2 * r, y + r * 0.6, x, y + r * 0.5),
                   ("Q", x + 2 * r, y + r * 0.6, x, y - r), ("Z",)], fill=fill, width=5)
