"""7 December: the Christmas tree, its lights twinkling."""

import math

import ornaments as o
from canvas import mix
from scene import Scene

LIGHTS = [(255, 80, 70), (255, 210, 80), (110, 170, 255), (255, 255, 230), (120, 230, 120)]


def room(c):
    c.vertical_gradient(0, 0, 200, 206, [(0, (20, 40, 60)), (1, (40, 70, 86))])
    c.glow(100, 120, 110, (255, 200, 120), 0.35)
    c.vertical_gradient(0, 206, 200, 246, [(0, (120, 74, 40)), (1, (80, 46, 24))])
    for x in range(0, 200, 25):
        c.line([(x, 207), (x - 6, 246)], (96, 56, 30), 0.8)


def garland_points(tier_y, half_width, n):
    for i in range(n):
        f = (i + 0.5) / n
        x = 100 + (f - 0.5) * 2 * half_width
        yield x, tier_y + 6 * math.sin(math.pi * f)


def garlands():
    """Light positions on sagging strings, top to bottom."""
    out = []
    for tier_y, half, n in ((64, 18, 3), (96, 32, 5), (130, 46, 7), (166, 60, 9)):
        out.extend(garland_points(tier_y, half, n))
    return out


def draw(c, k, t):
    room(c)
    o.fir_tree(c, 100, 210, 172, 150, tiers=5)
    for tier_y, half, _ in ((64, 18, 3), (96, 32, 5), (130, 46, 7), (166, 60, 9)):
        pts = [(100 - half + 2 * half * i / 12, tier_y + 6 * math.sin(math.pi * i / 12))
               for i in range(13)]
        c.line(pts, (60, 50, 30), 0.7)
    for i, (x, y) in enumerate(garlands()):
        colour = LIGHTS[i % len(LIGHTS)]
        bright = o.twinkle_size(t, (i * 2 % 5) / 5)
        c.glow(x, y, 3 + 5 * bright, colour, 0.8 * bright)
        c.circle(x, y, 1.9, fill=mix(mix(colour, (0, 0, 0), 0.45), colour, bright))
        c.circle(x - 0.5, y - 0.5, 0.7, fill=mix(colour, (255, 255, 255), bright))
    for x, y, colour in ((82, 112, o.RED), (120, 146, o.GOLD), (74, 182, (70, 110, 200)),
                         (126, 188, o.RED), (100, 80, (70, 110, 200)), (92, 156, o.GOLD)):
        c.circle(x, y, 4.5, fill=colour)
        c.circle(x - 1.4, y - 1.4, 1.4, fill=mix(colour, (255, 255, 255), 0.6))
    c.glow(100, 40, 20, (255, 230, 150), 0.5 + 0.3 * o.twinkle_size(t, 0))
    o.star(c, 100, 39, 12)
    o.present(c, 43, 226, 30, 22, o.RED, o.GOLD)
    o.present(c, 117, 226, 34, 18, (40, 90, 170), o.SNOW)
    o.present(c, 87, 226, 22, 16, o.GOLD, o.RED)
    o.day_badge(c, 26, 26, 18, 7)


SCENE = Scene("Bild7", 7, 200, 246, 5, draw,
              "a tall Christmas tree with baubles, a golden star and presents; its lights twinkle",
              background=(0, 0, 0), delays=22)
