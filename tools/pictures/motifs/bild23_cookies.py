"""23 December: a plate of Christmas cookies."""

import ornaments as o
from canvas import mix
from scene import Scene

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


def draw(c, k, t):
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
    o.day_badge(c, 28, 30, 18, 23)
    o.holly(c, 118, 40, 14, rotation=20)


SCENE = Scene("Bild23", 23, 145, 158, 4, draw,
              "a blue-rimmed plate of iced star, heart and jam cookies; sugar sparkles on them",
              strategy="overlay", delays=16)
