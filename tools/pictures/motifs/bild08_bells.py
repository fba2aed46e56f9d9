"""4 December: two golden bells under a red bow swing out and back, their clappers lagging behind,
and ring at the height of each swing."""

import math

import ornaments as o
from canvas import mix
from scene import Scene

FRAMES = 12


def profile(y):
    """Half the width of a bell of height 1 at depth y: a round crown, slim waist, flared lip."""
    if y < 0.16:
        return 0.27 * math.sqrt(1 - ((0.16 - y) / 0.16) ** 2)
    return 0.27 + 0.04 * (y - 0.16) + 0.2 * ((y - 0.16) / 0.84) ** 5


def bell(c, cx, top, h, clapper):
    """A bell hanging from (cx, top), its mouth open towards the bottom; clapper moves the
    clapper sideways by that fraction of the bell's height."""
    depths = [i / 24 for i in range(25)]
    right = [(cx + h * profile(y), top + h * y) for y in depths]
    left = [(cx - h * profile(y), top + h * y) for y in reversed(depths)]
    mouth = top + h
    c.ellipse(cx, mouth, h * 0.47, h * 0.1, fill=(120, 76, 14))  # the inside, in shadow
    c.circle(cx + h * clapper, mouth + h * 0.07, h * 0.09, fill=o.DARK_GOLD)
    c.polygon(right + left, fill=o.DARK_GOLD)
    c.polygon([(cx + h * profile(y) * 0.8 - h * 0.04, top + h * y) for y in depths] + left,
              fill=o.GOLD)
    c.polygon([(cx - h * profile(y) * 0.55, top + h * y) for y in depths[3:21]]
              + [(cx - h * profile(y) * 0.3, top + h * y) for y in reversed(depths[3:21])],
              fill=o.LIGHT_GOLD)  # the shine down its side
    c.ellipse(cx, mouth - h * 0.02, h * 0.49, h * 0.06, fill=mix(o.DARK_GOLD, o.GOLD, 0.5))
    c.circle(cx, top - h * 0.02, h * 0.07, outline=o.DARK_GOLD, width=1.2)  # the loop


def bow(c):
    for side in (-1, 1):
        c.polygon([(57, 36), (57 + side * 22, 24), (57 + side * 26, 34), (57 + side * 20, 44)],
                  fill=o.DEEP_RED)
        c.polygon([(57, 36), (57 + side * 20, 26), (57 + side * 22, 34), (57 + side * 17, 41)],
                  fill=o.RED)
        c.polygon([(57, 38), (57 + side * 10, 58), (57 + side * 4, 60)], fill=o.RED)
    c.circle(57, 36, 5, fill=o.RED)
    o.holly(c, 57, 28, 10)


def draw(c, k, t):
    """The bells swing apart and together once round the loop, smoothly: the swing slows at
    each end. The clappers follow a little late, and ring where the bells swing widest."""
    phase = math.sin(2 * math.pi * t)
    swing = 13 + 11 * phase
    ring = max(0.0, math.sin(2 * math.pi * t - 0.5)) ** 3
    for side in (-1, 1):
        layer = c.layer()
        layer.line([(57 + side * 4, 38), (57 + side * 16, 46)], o.DEEP_RED, 2.4)
        bell(layer, 57 + side * 16, 48, 36, side * 0.14 * math.sin(2 * math.pi * t - 1.2))
        c.merge_rotated(layer, side * swing, 57 + side * 4, 38)
        if ring > 0.15:  # ringing marks beside each mouth
            x = 57 + side * (40 + 4 * ring)
            for dy in (-7, 0, 7):
                c.line([(x, 62 + dy), (x + side * (2 + 5 * ring), 62 + dy * 1.5)], o.DARK_GOLD,
                       0.8 + 0.8 * ring)
    bow(c)
    o.day_badge(c, 98, 100, 13, 4)


SCENE = Scene("Bild8", 4, 115, 115, FRAMES, draw,
              "two golden bells under a red bow and holly, swinging out and back and ringing",
              strategy="cutout", delays=8)
