"""13 December: a paper star lantern hangs in a window on Saint Lucy's night. It swings gently on
its cord, its light breathing with the candle inside, while snow falls past the panes."""

import math

import ornaments as o
from canvas import mix, polar
from scene import Scene

W, H = 145, 145
FRAMES = 12
PIVOT = (72, 4)  # where the cord hangs from the window's lintel
CORD = 70  # from the pivot to the star's centre
SWING = 9  # degrees to either side
POINTS = 8
FRAME_WOOD, FRAME_LIGHT = (120, 78, 44), (168, 116, 70)


def window(c, t):
    o.night_sky(c, 0, 0, W, H, seed=13, stars=26, t=t, top=(8, 14, 46), bottom=(40, 56, 116))
    o.snowfall(c, 13, 34, t, (8, 8, W - 8, H - 18), sizes=(0.7, 1.5), speeds=(1, 2), drift=3)
    c.rect(0, H - 18, W, H, fill=(236, 240, 248))  # the sill, with snow on it
    c.rect(0, H - 18, W, H - 15, fill=(210, 222, 240))
    for x0, x1 in ((0, 6), (W - 6, W), (W / 2 - 2.5, W / 2 + 2.5)):
        c.rect(x0, 0, x1, H - 18, fill=FRAME_WOOD)
        c.rect(x0, 0, x0 + 1.2, H - 18, fill=FRAME_LIGHT)
    c.rect(0, 0, W, 6, fill=FRAME_WOOD)
    c.rect(0, 26, W, 30, fill=FRAME_WOOD)
    c.rect(0, 26, W, 27, fill=FRAME_LIGHT)


def lantern(c, cx, cy, tilt, light):
    """The star, turned with the cord by tilt degrees; light runs from 0 (calm) to 1 (full)."""
    def lit(colour):
        return mix(colour, (255, 250, 225), 0.45 * light)

    for i in range(POINTS):
        a = -90 + i * 360 / POINTS + tilt
        tip = polar(cx, cy, 38, a)
        left = polar(cx, cy, 13, a - 180 / POINTS)
        right = polar(cx, cy, 13, a + 180 / POINTS)
        c.polygon([(cx, cy), left, tip], fill=lit((255, 214, 110)))  # lit facet
        c.polygon([(cx, cy), tip, right], fill=lit((236, 150, 40)))  # shaded facet
        c.line([(cx, cy), tip], (255, 240, 190), 0.7)
    for i in range(POINTS):  # short points in between
        a = -90 + (i + 0.5) * 360 / POINTS + tilt
        tip = polar(cx, cy, 22, a)
        c.polygon([(cx, cy), polar(cx, cy, 10, a - 22), tip], fill=lit((255, 236, 160)))
        c.polygon([(cx, cy), tip, polar(cx, cy, 10, a + 22)], fill=lit((246, 186, 70)))
    c.circle(cx, cy, 6 + 3 * light, fill=(255, 250, 220))


def draw(c, k, t):
    tilt = SWING * math.sin(2 * math.pi * t)  # a pendulum: slow at the ends, quick through the middle
    light = 0.5 + 0.5 * math.sin(4 * math.pi * t + 0.6)  # breathes twice per swing
    cx, cy = polar(*PIVOT, CORD, 90 - tilt)
    window(c, t)
    c.glow(cx, cy, 52 + 14 * light, (255, 200, 90), 0.5 + 0.3 * light)
    c.glow(cx, cy, 26 + 8 * light, (255, 244, 200), 0.6 + 0.3 * light)
    c.line([PIVOT, (cx, cy)], (60, 40, 30), 1.1)
    lantern(c, cx, cy, -tilt, light)
    o.day_badge(c, 124, 124, 15, 13)


SCENE = Scene("Bild13", 13, W, H, FRAMES, draw,
              "a paper star lantern in a window on Saint Lucy's night, swinging on its cord and "
              "breathing light while snow falls outside",
              background=(0, 0, 0), delays=10)
