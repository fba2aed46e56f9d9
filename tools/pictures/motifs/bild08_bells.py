"""4 December: two golden bells ring under a red bow."""

import ornaments as o
from canvas import mix
from scene import Scene

PIVOT_Y = 40


def bell(c, cx, top, size):
    """A bell hanging from (cx, top)."""
    h = size
    body = [(cx - h * 0.18, top + h * 0.1), (cx + h * 0.18, top + h * 0.1),
            (cx + h * 0.3, top + h * 0.45), (cx + h * 0.36, top + h * 0.8),
            (cx + h * 0.5, top + h), (cx - h * 0.5, top + h), (cx - h * 0.36, top + h * 0.8),
            (cx - h * 0.3, top + h * 0.45)]
    c.circle(cx, top + h * 1.04, h * 0.12, fill=o.DARK_GOLD)  # clapper
    c.polygon(body, fill=o.DARK_GOLD)
    c.polygon([(x - 1.2 if x < cx else x - 2.6, y) for x, y in body[:-2]] + body[-2:],
              fill=o.GOLD)
    c.ellipse(cx, top + h * 0.12, h * 0.2, h * 0.08, fill=o.LIGHT_GOLD)
    c.polygon([(cx - h * 0.16, top + h * 0.25), (cx - h * 0.08, top + h * 0.25),
               (cx - h * 0.2, top + h * 0.85), (cx - h * 0.32, top + h * 0.85)], fill=o.LIGHT_GOLD)
    c.rect(cx - h * 0.5, top + h * 0.92, cx + h * 0.5, top + h, fill=mix(o.DARK_GOLD, o.GOLD, 0.4),
           radius=1)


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
    swing = 14 if k == 0 else -14
    for side in (-1, 1):
        layer = c.layer()
        layer.line([(57 + side * 4, 38), (57 + side * 16, 48)], o.DEEP_RED, 2.4)
        bell(layer, 57 + side * 16, 47, 38)
        c.merge_rotated(layer, swing * (1 if side < 0 else 0.7), 57 + side * 4, 38)
    bow(c)
    for side in (-1, 1):  # ringing marks on the side the bells swing towards
        x = 57 + (40 if swing < 0 else -40)
        c.line([(x, 70 + side * 8), (x + (5 if swing < 0 else -5), 68 + side * 12)], o.GOLD, 1.6)
    o.day_badge(c, 98, 100, 13, 4)


SCENE = Scene("Bild8", 4, 115, 115, 2, draw,
              "two golden bells under a red bow and holly, swinging and ringing",
              strategy="cutout", delays=45)
