"""28 December: a robin hops along the snowy fence."""

import math

import ornaments as o
from canvas import mix
from scene import Scene

W, H = 199, 101


def fence(c):
    c.rect(0, 62, W, 67, fill=(130, 90, 60))
    c.rect(0, 78, W, 83, fill=(130, 90, 60))
    for x in range(8, W, 30):
        c.rect(x, 50, x + 10, 96, fill=(150, 104, 70))
        c.polygon([(x, 50), (x + 5, 44), (x + 10, 50)], fill=(150, 104, 70))
        c.ellipse(x + 5, 46, 6.5, 3, fill=o.SNOW)
    c.rect(0, 60, W, 63, fill=o.SNOW, radius=1.5)


def robin(c, x, y, tilt, size=1.5):
    """A robin facing left, its body centred at (x, y)."""

    def at(dx, dy):
        return x + dx * size, y + dy * size

    def blob(dx, dy, rx, ry, colour):
        c.ellipse(*at(dx, dy), rx * size, ry * size, fill=colour)

    blob(9, -2 - tilt, 7, 2.6, (80, 60, 50))  # tail
    blob(0, 0, 10, 8.5, (120, 90, 70))
    blob(-3, 1, 7, 6.5, (220, 90, 40))  # red breast
    blob(2, 5, 6, 3, (240, 230, 220))
    blob(-6, -6, 5.5, 5.5, (120, 90, 70))
    blob(-7.5, -5, 3.5, 3.5, (220, 90, 40))
    blob(-7, -7.5, 1.1, 1.1, (10, 10, 10))
    c.polygon([at(-11, -7), at(-15, -6), at(-11, -5)], fill=(60, 40, 30))
    blob(4, -1, 5, 3.5, (90, 66, 50))  # wing
    c.line([at(-2, 8), at(-3, 11.5)], (60, 40, 30), 0.8 * size)
    c.line([at(2, 8), at(2, 11.5)], (60, 40, 30), 0.8 * size)


def draw(c, k, t):
    c.vertical_gradient(0, 0, W, H, [(0, (150, 186, 230)), (1, (226, 236, 250))])
    for x, base, h in ((150, 60, 36), (170, 62, 28), (124, 62, 26), (186, 60, 34)):
        o.fir_tree(c, x, base, h, h * 0.6, tiers=3, colour=(60, 120, 100), dark=(40, 90, 80),
                   snow=True)
    o.snow_ground(c, 86, 0, W, H, 10, seed=28)
    fence(c)
    # one hop there and back along the top rail: up in an arc, then a pause on the rail
    hop = (0.0, 0.5, 1.0, 1.0, 0.5, 0.0)[k]
    lift = (0, 8, 0, 0, 8, 0)[k]
    x = 86 + 40 * hop
    robin(c, x, 45 - lift, 1 if lift else 0)
    for i, (sx, sy) in enumerate(((20, 20), (60, 14), (100, 30), (140, 18), (180, 26))):
        u = (t + i / 5) % 1
        c.circle(sx + 3 * math.sin(2 * math.pi * u), sy + 20 * u, 1.4,
                 fill=mix(o.SNOW, (170, 200, 235), u * 0.3))
    o.day_badge(c, 24, 26, 17, 28)


SCENE = Scene("Bild28", 28, W, H, 6, draw,
              "a robin hopping to and fro along a snowy garden fence in front of firs",
              background=(0, 0, 0), delays=[30, 10, 30, 30, 10, 30])
