"""15 December: a tower of presents with a gift tag; the top one hops, twice round the loop, as
if what is inside could not wait."""

import math

import ornaments as o
from canvas import mix
from scene import Scene


def present(c, x0, y0, x1, y1, paper, ribbon, pattern=None):
    c.rect(x0, y0, x1, y1, fill=mix(paper, (0, 0, 0), 0.25))
    c.rect(x0, y0, x1 - (x1 - x0) * 0.22, y1, fill=paper)
    if pattern:
        for px in range(int(x0) + 6, int(x1) - 3, 10):
            for py in range(int(y0) + 6, int(y1) - 3, 10):
                c.circle(px, py, 1.6, fill=pattern)
    cx = (x0 + x1) / 2
    c.rect(cx - 3, y0, cx + 3, y1, fill=ribbon)
    c.rect(x0, (y0 + y1) / 2 - 3, x1, (y0 + y1) / 2 + 3, fill=ribbon)
    c.rect(x0 - 2, y0 - 5, x1 + 2, y0 + 2, fill=mix(paper, (255, 255, 255), 0.15))  # lid
    c.rect(cx - 3, y0 - 5, cx + 3, y0 + 2, fill=ribbon)


def bow(c, cx, y, colour, size):
    for side in (-1, 1):
        c.ellipse(cx + side * size * 0.55, y - size * 0.35, size * 0.6, size * 0.38, fill=colour)
        c.ellipse(cx + side * size * 0.55, y - size * 0.35, size * 0.3, size * 0.16,
                  fill=mix(colour, (0, 0, 0), 0.3))
    c.circle(cx, y - size * 0.25, size * 0.28, fill=mix(colour, (255, 255, 255), 0.2))


def draw(c, k, t):
    present(c, 14, 150, 144, 224, o.RED, o.GOLD, pattern=(230, 80, 90))
    present(c, 30, 92, 126, 146, (30, 120, 70), (230, 40, 50), pattern=(70, 170, 100))
    # Each hop rises and falls like a thrown thing (a sine's arch), and the box squats a little
    # as it lands and takes off.
    arch = abs(math.sin(2 * math.pi * t))
    lift = 9 * arch
    squat = 2.5 * (1 - arch) ** 4
    present(c, 48 - squat, 50 - lift + squat, 108 + squat, 88 - lift, (50, 90, 180),
            (240, 240, 250), pattern=(120, 160, 230))
    bow(c, 78, 46 - lift + squat, (240, 240, 250), 18 + 2 * arch)
    # the tag on a string
    c.line([(112, 118), (120, 128)], o.GOLD, 1.2)
    c.polygon([(114, 126), (148, 126), (154, 134), (154, 166), (114, 166)], fill=(120, 80, 30))
    c.polygon([(115, 127), (147, 127), (153, 135), (153, 165), (115, 165)], fill=(252, 240, 204))
    c.circle(120, 132, 1.8, fill=o.DARK_GOLD)
    o.day_badge(c, 134, 148, 14, 15)
    for i, (x, y) in enumerate(((40, 160), (100, 200), (54, 110), (112, 100), (64, 64),
                                (94, 74), (128, 176))):
        o.sparkle(c, x, y, 2 + 5 * o.twinkle_size(t, i / 3) ** 2, (255, 252, 225))


SCENE = Scene("Bild11", 15, 158, 229, 12, draw,
              "a tower of three wrapped presents with a white bow and a gift tag; the top one "
              "hops and sparkles twinkle",
              strategy="cutout", delays=9)
