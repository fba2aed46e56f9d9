"""21 December: the rocking horse rocks."""

import math

import ornaments as o
from canvas import mix
from scene import Scene

PIVOT = (70, 60)
COAT = (250, 246, 236)
DAPPLE = (214, 210, 220)


def rockers(c):
    c.arc(70, 20, 62, 82, 40, 140, (150, 30, 30), 4.5)
    c.arc(70, 20, 62, 82, 40, 140, o.GOLD, 1.2)


def horse(c):
    for x, dx in ((40, -6), (96, 6)):  # legs to the rockers
        c.line([(x, 64), (x + dx, 96)], mix(COAT, (0, 0, 0), 0.15), 5)
        c.rect(x + dx - 3.5, 94, x + dx + 3.5, 98, fill=o.DARK_WOOD)
    c.ellipse(68, 60, 32, 14, fill=COAT)
    for dx, dy in ((-14, -2), (2, 4), (16, -4), (-4, -6)):
        c.circle(68 + dx, 60 + dy, 3, fill=DAPPLE)
    c.polygon([(40, 56), (30, 30), (38, 24), (52, 50)], fill=COAT)  # neck
    c.ellipse(28, 30, 12, 7, fill=COAT)  # head
    c.ellipse(18, 33, 5, 4.5, fill=mix(COAT, (200, 120, 120), 0.3))
    c.circle(28, 27, 1.5, fill=(30, 20, 20))
    c.polygon([(33, 22), (36, 14), (39, 23)], fill=COAT)  # ear
    for i in range(6):  # mane
        c.ellipse(38 + i * 2.5, 24 + i * 4.5, 4.5, 3.5, fill=(190, 120, 50))
    for i in range(5):  # tail
        c.line([(99, 56), (112 + i, 66 + i * 4)], (190, 120, 50), 2)
    c.rect(58, 44, 80, 52, fill=o.RED, radius=3)  # saddle
    c.rect(62, 50, 76, 64, fill=o.RED)
    c.line([(62, 56), (76, 56)], o.GOLD, 1.2)
    c.line([(20, 32), (56, 48)], o.GOLD, 1)  # reins


def draw(c, k, t):
    layer = c.layer()
    rockers(layer)
    horse(layer)
    c.merge_rotated(layer, 9 * math.sin(2 * math.pi * t), *PIVOT)
    o.day_badge(c, 130, 20, 15, 21)


SCENE = Scene("Bild21", 21, 150, 115, 10, draw,
              "a dappled wooden rocking horse with a red saddle, rocking to and fro",
              strategy="cutout", delays=8, local_palettes=True)
