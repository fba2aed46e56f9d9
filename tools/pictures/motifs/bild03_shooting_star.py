"""3 December: a shooting star over the snowy hills."""

import ornaments as o
from canvas import mix
from scene import Scene

W, H = 141, 81


def hills(c):
    c.polygon([(0, 52), (22, 46), (50, 52), (84, 44), (118, 50), (141, 46), (141, 81), (0, 81)],
              fill=(170, 190, 228))
    for x, base, h in ((40, 51, 10), (47, 52, 8), (78, 46, 11), (88, 47, 8)):  # far firs
        o.fir_tree(c, x, base, h, h * 0.62, tiers=3, colour=(40, 90, 90), dark=(24, 60, 66),
                   snow=True, trunk=(50, 30, 20))
    o.snow_ground(c, 62, 0, W, H, 9, seed=3)


def cabin(c):
    """A log cabin with a lit window, and footprints in the snow leading to its door."""
    c.glow(64, 60, 20, o.WARM_LIGHT, 0.45)
    c.rect(52, 52, 76, 66, fill=o.WOOD)
    for y in (55, 58.5, 62):
        c.line([(52, y), (76, y)], o.DARK_WOOD, 0.6)
    c.polygon([(48, 53), (64, 42), (80, 53)], fill=o.DARK_WOOD)
    c.polygon([(48, 53), (64, 42), (80, 53), (76, 50.5), (64, 44.5), (52, 50.5)], fill=o.SNOW)
    c.rect(70, 40, 73.5, 47, fill=o.DARK_WOOD)  # chimney with its cap of snow
    c.ellipse(71.8, 40, 2.6, 1.2, fill=o.SNOW)
    c.rect(55, 56, 61, 61, fill=o.WARM_LIGHT)
    c.line([(58, 56), (58, 61)], o.DARK_WOOD, 0.6)
    c.rect(65, 57, 71, 66, fill=o.DARK_WOOD)
    c.circle(69.6, 61.5, 0.5, fill=o.GOLD)
    for i in range(6):
        x, y = 68 + 3 * i + (1 if i % 2 else -1), 68 + 2.2 * i
        c.ellipse(x, y, 0.9, 0.5, fill=o.SNOW_SHADE)


def firs(c):
    for x, base, h in ((12, 72, 42), (28, 70, 30), (40, 76, 18), (104, 70, 34), (122, 74, 46),
                       (137, 72, 26), (92, 78, 16)):
        o.fir_tree(c, x, base, h, h * 0.6, tiers=4, colour=(30, 100, 72), dark=(14, 60, 48),
                   snow=True, trunk=(60, 36, 22))


def streak(c, t):
    """The star's head and its fading tail at a point of its flight."""
    x, y = 42 + 70 * t, 6 + 24 * t
    for i in range(14):
        f = i / 14
        c.circle(x - 24 * f, y - 8.2 * f, 1.9 * (1 - f) + 0.3,
                 fill=mix((255, 250, 220), o.NIGHT_TOP, f * 0.9))
    o.sparkle(c, x, y, 5.5, (255, 252, 230))


def draw(c, k, t):
    o.night_sky(c, 0, 0, W, H, seed=3, stars=34)
    o.crescent(c, 124, 14, 8)
    hills(c)
    cabin(c)
    firs(c)
    o.day_badge(c, 18, 18, 13, 3)
    if k > 0:
        streak(c, (k - 1) / 3)


SCENE = Scene("Bild3", 3, W, H, 5, draw,
              "night over snowy hills with a crescent moon; a shooting star streaks across",
              background=(0, 0, 0), strategy="overlay", delays=[40, 9, 9, 9, 9])
