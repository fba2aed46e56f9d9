"""4 December: two golden bells ring under a red bow."""

import math

import ornaments as o
from canvas import mix
from scene import Scene


def profile(y):
    """Half the width of a bell of height 1 at depth y: a round crown, slim waist, flared lip."""
    if y < 0.16:
        return 0.27 * math.sqrt(1 - ((0.16 - y) / 0.16) ** 2)
    return 0.27 + 0.04 * (y - 0.16) + 0.2 * ((y - 0.16) / 0.84) ** 5


def bell(c, cx, top, h):
    """A bell hanging from (cx, top), its mouth open towards the bottom."""
    depths = [i / 24 for i in range(25)]
    right = [(cx + h * profile(y), top + h * y) for y in depths]
    left = [(cx - h * profile(y), top + h * y) for y in reversed(depths)]
    mouth = top + h
    c.ellipse(cx, mouth, h * 0.47, h * 0.1, fill=(120, 76, 14))  # the inside, in shadow
    c.circle(cx + h * 0.04, mouth + h * 0.07, h * 0.09, fill=o.DARK_GOLD)  # clapper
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
    """Frame 0: the bells hang at rest; frame 1: they swing apart and ring."""
    swing = 6 if k == 0 else 22
    for side in (-1, 1):
        layer = c.layer()
        layer.line([(57 + side * 4, 38), (57 + side * 16, 46)], o.DEEP_RED, 2.4)
        bell(layer, 57 + side * 16, 48, 36)
        c.merge_rotated(layer, side * swing, 57 + side * 4, 38)
        if k == 1:  # ringing marks beside each mouth
            x = 57 + side * 44
            for dy in (-7, 0, 7):
                c.line([(x, 62 + dy), (x + side * 5, 62 + dy * 1.5)], o.DARK_GOLD, 1.4)
    bow(c)
    o.day_badge(c, 98, 100, 13, 4)


SCENE = Scene("Bild8", 4, 115, 115, 2, draw,
              "two golden bells under a red bow and holly, swinging and ringing",
              strategy="cutout", delays=[70, 40])
