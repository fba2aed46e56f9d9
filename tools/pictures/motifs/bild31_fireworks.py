"""31 December: fireworks over the town for the new year."""

import math
import random

import ornaments as o
from canvas import gradient, mix, polar
from scene import Scene

W, H = 150, 209
SKY_TOP, SKY_BOTTOM = (6, 6, 30), (40, 30, 80)
BURSTS = [((42, 100), (255, 90, 90), 0.0), ((110, 98), (120, 220, 255), 0.33),
          ((78, 128), (255, 220, 90), 0.66)]


def sky_at(y):
    return gradient([(0, SKY_TOP), (1, SKY_BOTTOM)], y / H)


def burst(c, x, y, colour, u, seed):
    """One rocket's flower, u from 0 (launch) to 1 (faded)."""
    rng = random.Random(seed)
    if u < 0.25:  # the rocket climbs
        f = u / 0.25
        head = 180 - (180 - y) * f
        c.line([(x, head + 8), (x, head)], mix(colour, (255, 255, 255), 0.5), 1.2)
        return
    f = (u - 0.25) / 0.75
    r = 6 + 28 * math.sqrt(f)
    fade = 1 - f
    for i in range(18):
        a = i * 20 + rng.uniform(-5, 5)
        tip = polar(x, y + 6 * f * f, r, a)
        tail = polar(x, y + 6 * f * f, r * 0.6, a)
        # Fading sparks dissolve into the sky just where they are, leaving no trace behind.
        sky = sky_at(tip[1])
        shade = mix(sky, mix(colour, (255, 255, 255), 0.3 * fade), 0.75 * fade)
        c.line([tail, tip], shade, 1.1)
        c.circle(*tip, 1.2, fill=mix(sky, (255, 255, 240), fade))
    if f < 0.3:
        c.glow(x, y, 20, colour, 0.6 * (1 - f / 0.3))


def skyline(c):
    for x, w, h in ((0, 24, 40), (22, 20, 56), (40, 26, 34), (64, 14, 70), (76, 30, 44),
                    (104, 22, 58), (124, 26, 38)):
        c.rect(x, H - h, x + w, H, fill=(20, 16, 40))
        for wy in range(H - h + 6, H - 6, 9):
            for wx in range(x + 4, x + w - 3, 7):
                if (wx * 7 + wy * 3) % 5 < 2:
                    c.rect(wx, wy, wx + 3, wy + 4, fill=o.WARM_LIGHT)
    c.line([(71, H - 70), (71, H - 84)], (20, 16, 40), 2)
    c.polygon([(64, H - 70), (71, H - 80), (78, H - 70)], fill=(20, 16, 40))


def draw(c, k, t):
    c.vertical_gradient(0, 0, W, H, [(0, SKY_TOP), (1, SKY_BOTTOM)])
    for i, ((x, y), colour, offset) in enumerate(BURSTS):
        burst(c, x, y, colour, (t + offset) % 1, i)
    skyline(c)
    o.day_badge(c, 75, 24, 18, 31)
    c.text(75, 54, "Happy New Year!", 13, (255, 255, 255), stroke=1, stroke_fill=(80, 20, 60))


SCENE = Scene("Bild31", 31, W, H, 9, draw,
              "New Year's Eve: rockets climb and burst in red, blue and gold over the town",
              background=(0, 0, 0), delays=11, local_palettes=True)
