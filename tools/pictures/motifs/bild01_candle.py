"""1 December: the first candle is lit."""

import ornaments as o
from scene import Scene


def draw(c, k, t):
    # brass holder with a sprig of holly
    c.ellipse(50, 102, 34, 8, fill=o.DARK_GOLD)
    c.ellipse(50, 100, 32, 7, fill=o.GOLD)
    c.ellipse(50, 99, 24, 4.5, fill=o.LIGHT_GOLD)
    c.ellipse(50, 98.5, 19, 3.5, fill=o.DARK_GOLD)
    o.candle(c, 50, 52, 22, 99, colour=o.RED, t=t, seed=0.4, flame_size=13)
    c.rect(41, 51, 45, 62, fill=(230, 70, 80), radius=2)  # a drop of wax
    o.holly(c, 27, 95, 13, rotation=10)
    o.holly(c, 73, 96, 11, rotation=-15)
    o.day_badge(c, 81, 19, 15, 1)


SCENE = Scene("Bild1", 1, 100, 113, 4, draw,
              "a red candle on a brass holder with holly; its flame flickers",
              strategy="overlay", delays=14)
