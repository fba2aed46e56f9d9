"""10 December: the full moon over a snowy village."""

import math
import random

import ornaments as o
from canvas import mix
from scene import Scene

W, H = 306, 194
WALLS = [(180, 90, 70), (200, 170, 120), (150, 70, 60), (120, 100, 140), (190, 120, 80)]


def house(c, x, base, w, h, wall, lights, t, seed):
    roof = h * 0.7
    c.rect(x, base - h, x + w, base, fill=wall)
    c.polygon([(x - 4, base - h + 1), (x + w / 2, base - h - roof), (x + w + 4, base - h + 1)],
              fill=(90, 40, 36))
    c.polygon([(x - 4, base - h + 1), (x + w / 2, base - h - roof), (x + w + 4, base - h + 1),
               (x + w, base - h - 2), (x + w / 2, base - h - roof + 4), (x, base - h - 2)],
              fill=o.SNOW)
    c.rect(x + w * 0.7, base - h - roof * 0.8, x + w * 0.7 + 5, base - h - roof * 0.4,
           fill=(90, 50, 40))
    rng = random.Random(seed)
    for i, (fx, fy) in enumerate(lights):
        on = (0.5 + 0.5 * math.cos(2 * math.pi * (t + rng.random()))) > 0.25
        glass = o.WARM_LIGHT if on else (60, 60, 90)
        wx, wy = x + fx * w, base - fy * h
        c.rect(wx - 3, wy - 4, wx + 3, wy + 4, fill=glass)
        c.line([(wx, wy - 4), (wx, wy + 4)], mix(wall, (0, 0, 0), 0.4), 0.8)
        c.line([(wx - 3, wy), (wx + 3, wy)], mix(wall, (0, 0, 0), 0.4), 0.8)
    # chimney smoke drifting up
    sx, sy = x + w * 0.7 + 2.5, base - h - roof * 0.8
    for j in range(4):
        u = (t + j / 4) % 1
        c.circle(sx + 6 * u + 2 * math.sin(6 * u + seed), sy - 4 - 22 * u, 2 + 3 * u,
                 fill=mix((200, 210, 235), (40, 56, 110), u))


def church(c, x, base):
    c.rect(x, base - 40, x + 22, base, fill=(220, 210, 190))
    c.polygon([(x - 2, base - 40), (x + 11, base - 86), (x + 24, base - 40)], fill=(80, 50, 50))
    c.polygon([(x + 5, base - 58), (x + 11, base - 86), (x + 17, base - 58)], fill=o.SNOW)
    c.line([(x + 11, base - 86), (x + 11, base - 96)], o.GOLD, 1.2)
    c.line([(x + 7, base - 92), (x + 15, base - 92)], o.GOLD, 1.2)
    c.rect(x + 7, base - 30, x + 15, base - 14, fill=o.WARM_LIGHT, radius=4)
    c.rect(x + 8, base - 10, x + 14, base, fill=o.DARK_WOOD)


def draw(c, k, t):
    o.night_sky(c, 0, 0, W, H, seed=10, stars=60, t=t)
    c.glow(238, 50, 56, (220, 230, 255), 0.5)
    c.circle(238, 50, 24, fill=(250, 246, 220))
    for dx, dy, r in ((-7, -5, 5), (6, 6, 4), (-3, 10, 3), (9, -8, 2.5)):
        c.circle(238 + dx, 50 + dy, r, fill=(232, 228, 200))
    c.polygon([(0, 140), (60, 118), (140, 132), (220, 112), (306, 126), (306, 194), (0, 194)],
              fill=(190, 205, 235))
    church(c, 150, 150)
    for i, (x, w, h) in enumerate(((20, 34, 26), (64, 28, 22), (96, 40, 30), (184, 34, 24),
                                   (226, 44, 30), (276, 26, 20))):
        house(c, x, 156, w, h, WALLS[i % len(WALLS)], ((0.28, 0.45), (0.72, 0.45)), t, i)
    for x in (8, 58, 140, 178, 270, 300):
        o.fir_tree(c, x, 160, 28, 18, tiers=3, colour=(30, 84, 60), dark=(16, 50, 40), snow=True)
    o.snow_ground(c, 158, 0, W, H, 12, seed=10)
    c.line([(40, 194), (120, 170), (160, 158)], o.SNOW_SHADE, 5)  # a path to the church
    o.day_badge(c, 28, 28, 18, 10)


SCENE = Scene("Bild10", 10, W, H, 5, draw,
              "the full moon over a snowy village with a church; windows light up, chimneys smoke",
              background=(0, 0, 0), delays=24, local_palettes=True)
