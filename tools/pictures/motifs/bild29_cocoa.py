"""29 December: a mug of hot cocoa with marshmallows."""

import math

import ornaments as o
from canvas import mix
from scene import Scene

MUG = (190, 30, 40)


def mug(c):
    c.ellipse(56, 100, 40, 6, fill=(120, 140, 180))  # saucer
    c.ellipse(56, 98, 40, 6, fill=(250, 252, 255))
    c.arc(88, 72, 12, 14, 270, 90, mix(MUG, (0, 0, 0), 0.3), 5)  # handle
    c.rect(22, 52, 90, 98, fill=mix(MUG, (0, 0, 0), 0.3), radius=8)
    c.rect(22, 52, 80, 98, fill=MUG, radius=8)
    for i in range(5):  # a snowflake pattern on the mug
        o.snowflake(c, 34 + i * 12, 80 - (i % 2) * 10, 4, rotation=15 * i, colour=o.SNOW, width=0.8)
    c.ellipse(56, 52, 34, 7, fill=mix(MUG, (255, 255, 255), 0.25))
    c.ellipse(56, 53, 30, 5.5, fill=(110, 60, 30))  # the cocoa
    for dx, dy in ((-12, 0), (-2, -1), (8, 1), (16, -1), (2, 2)):
        c.rect(56 + dx - 4, 50 + dy, 56 + dx + 4, 55 + dy, fill=(255, 250, 250), radius=2)
    for i in range(6):  # candy cane
        c.line([(80, 26 + i * 5), (80, 31 + i * 5)], o.RED if i % 2 else o.SNOW, 3.5)
    c.arc(86, 28, 6, 6, 180, 360, o.SNOW, 3.5)
    c.arc(86, 28, 6, 6, 230, 300, o.RED, 3.5)


def steam(c, t):
    for i, x in enumerate((40, 56, 70)):
        u = (t + i / 3) % 1
        pts = [(x + 4 * math.sin(2 * math.pi * (s / 6 + u)), 46 - s * 5 - 8 * u) for s in range(6)]
        c.line(pts, (255, 255, 255, 255), 2.2)


def draw(c, k, t):
    steam(c, t)
    mug(c)
    o.day_badge(c, 100, 22, 16, 29)


SCENE = Scene("Bild29", 29, 120, 109, 3, draw,
              "a red mug of hot cocoa with marshmallows and a candy cane, its steam curling up",
              strategy="cutout", delays=22)
