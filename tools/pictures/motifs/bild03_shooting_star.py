"""3 December: a shooting star over the snowy hills."""

import ornaments as o
from canvas import mix
from scene import Scene


def hills(c):
    c.polygon([(0, 66), (30, 58), (62, 63), (96, 55), (141, 62), (141, 81), (0, 81)],
              fill=(196, 210, 236))
    c.polygon([(0, 72), (40, 64), (88, 70), (141, 66), (141, 81), (0, 81)], fill=o.SNOW)
    for x, base, h in ((14, 66, 16), (24, 65, 11), (112, 64, 18), (124, 66, 12), (70, 62, 10)):
        o.fir_tree(c, x, base, h, h * 0.62, tiers=3, colour=(24, 70, 60), dark=(12, 40, 40),
                   snow=True, trunk=(50, 30, 20))


def streak(c, t):
    """The star's head and its fading tail at a point of its flight."""
    x, y = 20 + 95 * t, 8 + 30 * t
    for i in range(14):
        f = i / 14
        c.circle(x - 26 * f, y - 8.2 * f, 1.9 * (1 - f) + 0.3,
                 fill=mix((255, 250, 220), o.NIGHT_TOP, f * 0.9))
    o.sparkle(c, x, y, 5.5, (255, 252, 230))


def draw(c, k, t):
    o.night_sky(c, 0, 0, 141, 81, seed=3, stars=34)
    c.circle(118, 16, 8, fill=(250, 240, 200))  # a crescent moon
    c.circle(122, 13, 7.5, fill=mix(o.NIGHT_TOP, o.NIGHT_BOTTOM, 0.2))
    hills(c)
    o.day_number(c, 46, 44, 3, 30)
    if k > 0:
        streak(c, (k - 1) / 3)


SCENE = Scene("Bild3", 3, 141, 81, 5, draw,
              "night over snowy hills with a crescent moon; a shooting star streaks across",
              background=(0, 0, 0), strategy="overlay", delays=[40, 9, 9, 9, 9])
