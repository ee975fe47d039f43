"""Draws a Draw level's guide: faint dots along a smooth curve through its checkpoints, so the
path the quest asks for can be read from the picture (and the checkpoints sit exactly on it).

  python3 tools/authoring/guide_dots.py OUT.svg "x1,y1 x2,y2 ..." [--color #FFFFFF] [--opacity 0.75]
                                        [--spacing 0.3] [--radius 9] [--stroke #2B2340] [--closed]

Points are world units (the level's checkpoint positions). Prints the position to give the
picture's object in the template, e.g. {"name": "guide", "position": [-0.2, 0.5], ...}.
Pictures are drawn at 100 px per unit on the 1200 x 2000 level canvas (origin at pixel 600, 1000).
"""
import argparse
import math


def catmull_rom(points, closed, samples=40):
    pts = list(points)
    n = len(pts)
    if closed:
        seq = [pts[-1]] + pts + [pts[0], pts[1]]
        segs = n
    else:
        seq = [pts[0]] + pts + [pts[-1]]
        segs = n - 1
    out = []
    for i in range(segs):
        p0, p1, p2, p3 = seq[i], seq[i + 1], seq[i + 2], seq[i + 3]
        for k in range(samples):
            t = k / samples
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(seq[-2] if not closed else pts[0])
    return out


def evenly(curve, spacing):
    dots = [curve[0]]
    left = spacing
    for a, b in zip(curve, curve[1:]):
        seg = math.dist(a, b)
        pos = 0.0
        while seg - pos >= left:
            pos += left
            t = pos / seg
            dots.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
            left = spacing
        left -= seg - pos
    return dots


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("points")
    ap.add_argument("--color", default="#FFFFFF")
    ap.add_argument("--opacity", type=float, default=0.75)
    ap.add_argument("--spacing", type=float, default=0.3)
    ap.add_argument("--radius", type=float, default=9)
    ap.add_argument("--stroke", default="", help="an outline colour, for dots over light and dark parts alike")
    ap.add_argument("--closed", action="store_true")
    a = ap.parse_args()
    pts = [tuple(float(v) for v in p.split(",")) for p in a.points.split()]
    dots = evenly(catmull_rom(pts, a.closed), a.spacing)
    px = [(600 + x * 100, 1000 - y * 100) for x, y in dots]
    pad = a.radius + 2
    x0 = math.floor(min(p[0] for p in px) - pad)
    y0 = math.floor(min(p[1] for p in px) - pad)
    x1 = math.ceil(max(p[0] for p in px) + pad)
    y1 = math.ceil(max(p[1] for p in px) + pad)
    w, h = x1 - x0, y1 - y0
    outline = ' stroke="%s" stroke-width="4"' % a.stroke if a.stroke else ""
    circles = "".join('<circle cx="%d" cy="%d" r="%g" fill="%s"%s/>' % (round(x), round(y), a.radius, a.color, outline)
                      for x, y in px)
    with open(a.out, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h))
        f.write('<g transform="translate(%d %d)">\n<g opacity="%g">%s</g>\n</g>\n</svg>\n' % (-x0, -y0, a.opacity, circles))
    cx = ((x0 + x1) / 2 - 600) / 100
    cy = (1000 - (y0 + y1) / 2) / 100
    print("position: [%.2f, %.2f]" % (cx, cy))


if __name__ == "__main__":
    main()
