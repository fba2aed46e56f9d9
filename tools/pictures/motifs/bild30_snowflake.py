"""30 December: a snowflake turns slowly."""

import ornaments as o
from scene import Scene

ICE = (70, 120, 200)


def draw(c, k, t):
    turn = t * 60  # six arms: a sixth of a turn closes the loop
    c.glow(41, 42, 36, (255, 255, 255), 0.5)
    o.snowflake(c, 41, 42, 32, rotation=turn, colour=ICE, width=3.8)
    o.snowflake(c, 41, 42, 31, rotation=turn, colour=o.SNOW, width=2.2)
    o.day_badge(c, 41, 86, 13, 30)


SCENE = Scene("Bild30", 30, 83, 100, 6, draw,
              "a crystal snowflake that turns slowly", strategy="cutout", delays=12)
