"""23 December: a plate of Christmas cookies is dusted with sugar from a shaking sifter, while a
mug of cocoa steams beside it and the sugar sparkles."""

import math
import random

import ornaments as o
from canvas import mix
from scene import Scene

FRAMES = 12
SIFTER = (60, 30)  # the centre of the sieve's rim
MUG = (116, 58)

DOUGH = (214, 150, 80)
DOUGH_DARK = (168, 104, 48)
ICING = (255, 250, 244)


def plate(c):
    c.ellipse(72, 112, 68, 36, fill=(150, 170, 200))
    c.ellipse(72, 110, 68, 36, fill=(250, 252, 255))
    c.ellipse(72, 110, 52, 26, fill=(226, 234, 246))
    c.ellipse(72, 110, 60, 31, outline=(70, 110, 200), width=1.6)


def star_cookie(c, x, y, r, rotation):
    c.polygon(o.star_points(x, y + 1.5, r, r * 0.55, 5, rotation), fill=DOUGH_DARK)
    c.polygon(o.star_points(x, y, r, r * 0.55, 5, rotation), fill=DOUGH)
    c.polygon(o.star_points(x, y, r * 0.6, r * 0.33, 5, rotation), fill=ICING)
    c.circle(x, y, r * 0.15, fill=o.RED)


def heart_cookie(c, x, y, r, colour):
    c.polygon([(x - r, y - r * 0.2), (x, y + r), (x + r, y - r * 0.2)], fill=DOUGH)
    c.circle(x - r * 0.5, y - r * 0.35, r * 0.55, fill=DOUGH)
    c.circle(x + r * 0.5, y - r * 0.35, r * 0.55, fill=DOUGH)
    c.polygon([(x - r * 0.7, y - r * 0.15), (x, y + r * 0.65), (x + r * 0.7, y - r * 0.15)],
              fill=colour)
    c.circle(x - r * 0.45, y - r * 0.35, r * 0.38, fill=colour)
    c.circle(x + r * 0.45, y - r * 0.35, r * 0.38, fill=colour)


def sifter(c, t):
    """The sieve shakes to and fro twice round the loop; the sugar that leaves it falls on the
    cookies, each grain a whole fall per loop so that the loop closes."""
    shake = 3 * math.sin(4 * math.pi * t)
    x, y = SIFTER[0] + shake, SIFTER[1]
    rng = random.Random(23)
    for _ in range(46):
        u = (t + rng.random()) % 1.0
        spread = rng.uniform(-9, 9)
        gx = x + spread * (1 + 0.6 * u) + 2 * math.sin(2 * math.pi * (u + rng.random()))
        c.circle(gx, y + 8 + u * 62, rng.uniform(0.6, 1.1), fill=(255, 255, 255))
    c.line([(x + 12, y - 2), (x + 30, y - 12)], (120, 124, 136), 2.4)  # the handle
    c.pieslice(x, y, 13, 9, 0, 180, fill=(196, 202, 214))  # the bowl of mesh
    for i in range(-10, 11, 3):
        c.line([(x + i, y + 1), (x + i * 0.8, y + 7)], (150, 156, 170), 0.5)
    c.ellipse(x, y, 13, 3, fill=(226, 230, 238), outline=(120, 124, 136), width=1.0)
    c.ellipse(x, y, 10, 2, fill=(250, 250, 252))  # sugar inside


def mug(c, t):
    x, y = MUG
    for wisp in range(3):  # steam curling up, each puff rising and fading round the loop
        for j in range(5):
            u = (t + wisp / 3 + j / 15) % 1.0
            px = x + 4 * math.sin(2 * math.pi * (u * 1.5 + wisp * 0.3)) + (wisp - 1) * 4
            c.circle(px, y - 16 - u * 34, 2.2 + 2.5 * u,
                     fill=(255, 255, 255, round(150 * math.sin(math.pi * u))))
    c.rect(x - 12, y - 14, x + 12, y + 12, fill=o.RED, radius=3)
    c.rect(x - 12, y - 14, x - 8, y + 12, fill=mix(o.RED, (255, 255, 255), 0.25))
    c.arc(x + 14, y - 1, 6, 7, -90, 90, o.DEEP_RED, 3)  # the handle
    c.ellipse(x, y - 14, 12, 3, fill=(110, 62, 36))  # cocoa
    for dx, dy in ((-5, -2), (3, 4), (-2, 8), (6, -6)):
        c.circle(x + dx, y + dy, 1.3, fill=(255, 255, 255))


def draw(c, k, t):
    mug(c, t)
    plate(c)
    # round jam cookies at the back, stars and hearts in front
    for x, y in ((44, 96), (98, 94)):
        c.circle(x, y, 13, fill=DOUGH_DARK)
        c.circle(x, y - 1, 12.5, fill=(236, 196, 140))
        c.circle(x, y - 1, 4.5, fill=(190, 20, 40))
    heart_cookie(c, 72, 92, 14, (230, 60, 90))
    star_cookie(c, 46, 118, 17, -90)
    star_cookie(c, 100, 120, 16, -75)
    heart_cookie(c, 74, 124, 11, ICING)
    for i, (x, y) in enumerate(((40, 114), (104, 116), (72, 88), (60, 128), (96, 96),
                                (40, 92), (82, 130), (112, 124))):
        bright = o.twinkle_size(t, i / 4)
        o.sparkle(c, x, y, 1 + 3.5 * bright ** 2, mix((255, 230, 160), (255, 255, 255), bright))
    sifter(c, t)
    o.day_badge(c, 20, 20, 15, 23)


SCENE = Scene("Bild23", 23, 145, 158, FRAMES, draw,
              "a blue-rimmed plate of iced star, heart and jam cookies, dusted with sugar from a "
              "shaking sifter beside a steaming mug of cocoa",
              strategy="cutout", delays=10)
