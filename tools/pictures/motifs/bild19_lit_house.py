"""19 December: a house with chasing lights along its roof."""

import ornaments as o
from canvas import mix
from scene import Scene

W, H = 225, 187
BULBS = [(255, 70, 70), (80, 220, 110), (255, 210, 70), (90, 150, 255)]


def bulbs(c, pts, t, phase_shift=0):
    for i, (x, y) in enumerate(pts):
        colour = BULBS[i % len(BULBS)]
        on = (i + round(t * 3)) % 3 == 0
        if on:
            c.glow(x, y, 6, colour, 0.8)
        c.circle(x, y, 1.8, fill=colour if on else mix(colour, (0, 0, 0), 0.55))


def along(a, b, n):
    return [(a[0] + (b[0] - a[0]) * i / n, a[1] + (b[1] - a[1]) * i / n) for i in range(n + 1)]


def house(c):
    c.rect(50, 88, 176, 160, fill=(70, 110, 150))
    c.rect(50, 88, 58, 160, fill=(56, 90, 126))
    c.polygon([(40, 92), (113, 40), (186, 92)], fill=(100, 40, 40))
    c.polygon([(40, 92), (113, 40), (186, 92), (176, 86), (113, 46), (50, 86)], fill=o.SNOW)
    for wx in (66, 136):
        c.rect(wx, 104, wx + 24, 128, fill=o.WARM_LIGHT)
        c.line([(wx + 12, 104), (wx + 12, 128)], (60, 90, 120), 1.5)
        c.line([(wx, 116), (wx + 24, 116)], (60, 90, 120), 1.5)
        c.rect(wx - 2, 128, wx + 26, 131, fill=o.SNOW)
    c.rect(101, 120, 125, 160, fill=o.DEEP_RED, radius=3)
    c.circle(113, 132, 7, outline=o.DARK_GREEN, width=3.5)  # wreath on the door
    c.circle(113, 126, 1.6, fill=o.RED)
    c.circle(121, 142, 1.3, fill=o.GOLD)
    c.rect(104, 70, 122, 86, fill=o.WARM_LIGHT, radius=9)  # round attic window


def draw(c, k, t):
    o.night_sky(c, 0, 0, W, H, seed=19, stars=40, t=t)
    o.fir_tree(c, 24, 168, 70, 40, tiers=4, snow=True)
    o.fir_tree(c, 204, 166, 56, 34, tiers=4, snow=True)
    house(c)
    o.snow_ground(c, 158, 0, W, H, 10, seed=19)
    bulbs(c, along((42, 93), (113, 41), 14) + along((113, 41), (184, 93), 14)[1:], t)
    bulbs(c, along((52, 162), (174, 162), 16), t)
    o.snow_glitter(c, seed=19, count=30, t=t, box=(0, 0, W, 150), background=(30, 44, 96))
    o.day_badge(c, 202, 24, 17, 19)


SCENE = Scene("Bild19", 19, W, H, 3, draw,
              "a snowy house at night with a wreath on the door and chasing coloured lights "
              "along its roof",
              background=(0, 0, 0), delays=20)
