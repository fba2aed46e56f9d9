"""2 December: the Advent wreath with two candles burning."""

import math
import random

import ornaments as o
from canvas import mix
from scene import Scene

CX, CY, RX, RY = 92, 90, 66, 22


def wall_and_table(c):
    c.vertical_gradient(0, 0, 184, 92, [(0, (70, 16, 26)), (1, (112, 30, 40))])
    for x in range(8, 184, 16):  # a faint wallpaper pattern
        for y in range(8, 90, 16):
            c.circle(x + (y // 16 % 2) * 8, y, 1.1, fill=(128, 40, 50))
    c.vertical_gradient(0, 92, 184, 125, [(0, (140, 88, 48)), (1, (92, 54, 28))])
    c.rect(0, 91, 184, 93, fill=(70, 40, 20))


def greenery(c):
    rng = random.Random(2)
    c.ellipse(CX, CY + 2, RX + 10, RY + 9, fill=(0, 0, 0, 60))
    c.ellipse(CX, CY, RX + 8, RY + 8, fill=o.DARK_GREEN)
    c.ellipse(CX, CY, RX - 12, RY - 8, fill=(112, 70, 36))  # the table through the ring
    for _ in range(420):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(-8, 8)
        x = CX + (RX + r) * math.cos(a)
        y = CY + (RY + r * 0.6) * math.sin(a)
        shade = rng.choice((o.DARK_GREEN, o.GREEN, o.LIGHT_GREEN, (28, 98, 52)))
        d = rng.uniform(0, 2 * math.pi)
        c.line([(x, y), (x + 3.2 * math.cos(d), y + 1.8 * math.sin(d))], shade, 1.1)
    for i in range(12):
        a = 2 * math.pi * (i + 0.5) / 12
        x, y = CX + RX * math.cos(a), CY + RY * math.sin(a) + 2
        if i % 3 == 1:
            c.circle(x, y, 3.4, fill=o.GOLD)  # golden baubles
            c.circle(x - 1, y - 1, 1.2, fill=o.LIGHT_GOLD)
        else:
            for dx, dy in ((-1.8, 0), (1.8, 0.4), (0, -1.6)):
                c.circle(x + dx, y + dy, 1.8, fill=(190, 20, 34))


def draw(c, k, t):
    wall_and_table(c)
    greenery(c)
    positions = [240, 300, 150, 30]  # back left, back right, front left, front right
    for n, angle in enumerate(positions):
        a = math.radians(angle)
        x, y = CX + RX * math.cos(a), CY + RY * math.sin(a)
        height = 38 if y < CY else 42
        lit = n in (0, 2)
        o.candle(c, x, y - height, 13, y, colour=(204, 26, 42), lit=lit, t=t, seed=n * 1.9,
                 flame_size=8)
        c.ellipse(x, y, 9, 3, fill=mix(o.GOLD, (0, 0, 0), 0.2))
    o.day_badge(c, 20, 20, 15, 2)


SCENE = Scene("Bild2", 2, 184, 125, 4, draw,
              "an Advent wreath of fir with berries and baubles; two of its four candles burn",
              background=(0, 0, 0), delays=14)
