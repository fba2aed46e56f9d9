"""30 December: a crystal snowflake turns slowly, and a glint runs round its arms' tips."""

import ornaments as o
from canvas import polar
from scene import Scene

ICE = (70, 120, 200)
CX, CY, R = 40, 39, 30
FRAMES = 12


def draw(c, k, t):
    turn = t * 60  # six arms: a sixth of a turn closes the loop
    c.glow(CX, CY, 34, (255, 255, 255), 0.5)
    o.snowflake(c, CX, CY, R, rotation=turn, colour=ICE, width=3.6)
    o.snowflake(c, CX, CY, R - 1, rotation=turn, colour=o.SNOW, width=2.0)
    for arm in range(6):  # each tip glints in turn, once round the loop
        size = o.twinkle_size(t, -arm / 6) ** 3
        if size > 0.2:
            tip = polar(CX, CY, R - 1, turn + arm * 60)
            o.sparkle(c, *tip, 2 + 4 * size, (255, 255, 255))
    # In the corner, clear of the arms whichever way they point.
    o.day_badge(c, 69, 87, 11, 30)


SCENE = Scene("Bild30", 30, 83, 100, FRAMES, draw,
              "a crystal snowflake that turns slowly while a glint runs round its tips",
              strategy="cutout", delays=10)
