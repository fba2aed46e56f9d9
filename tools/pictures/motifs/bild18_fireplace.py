"""18 December: stockings hang over the crackling fire."""

import math

import ornaments as o
from canvas import mix
from scene import Scene

W, H = 189, 192
BRICK = (150, 62, 46)
MORTAR = (104, 44, 36)


def wall(c):
    c.vertical_gradient(0, 0, W, H, [(0, (70, 40, 60)), (1, (40, 24, 40))])
    c.rect(24, 70, 165, 192, fill=MORTAR)
    for row in range(12):
        y = 72 + row * 10
        for i in range(-1, 9):
            x = 26 + i * 18 + (9 if row % 2 else 0)
            shade = mix(BRICK, (190, 90, 60), (i * 7 + row * 3) % 5 / 10)
            c.rect(max(25, x), y, min(164, x + 16), y + 8, fill=shade)
    c.rect(54, 112, 135, 186, fill=(20, 10, 12), radius=30)  # the firebox opening
    c.rect(16, 60, 173, 72, fill=(230, 222, 210), radius=2)  # mantel shelf
    c.rect(10, 186, 179, 192, fill=(90, 80, 80))


def fire(c, t):
    c.glow(94, 168, 52, (255, 140, 40), 0.8)
    c.rect(64, 172, 124, 180, fill=o.DARK_WOOD, radius=4)  # logs
    c.rect(70, 166, 118, 174, fill=o.WOOD, radius=4)
    for i, (x, h) in enumerate(((78, 24), (94, 36), (110, 26), (86, 18), (102, 20))):
        phase = 2 * math.pi * (t + i * 0.37)
        hh = h * (0.8 + 0.25 * math.sin(phase))
        sway = 3 * math.sin(phase + 1)
        c.polygon([(x - 9, 170), (x + sway, 170 - hh), (x + 9, 170)], fill=(240, 90, 20))
        c.polygon([(x - 5, 170), (x + sway * 0.6, 170 - hh * 0.6), (x + 5, 170)],
                  fill=(255, 210, 80))


def stocking(c, x, colour, number=None):
    c.line([(x, 62), (x, 72)], o.GOLD, 1.2)
    c.rect(x - 12, 72, x + 12, 108, fill=colour)
    c.polygon([(x - 12, 100), (x + 12, 100), (x + 12, 112), (x - 2, 124), (x - 20, 122),
               (x - 22, 112), (x - 12, 106)], fill=colour)
    c.circle(x - 14, 116, 8, fill=colour)
    c.rect(x - 14, 68, x + 14, 80, fill=o.SNOW, radius=4)
    if number is not None:
        o.day_badge(c, x, 91, 10, number)
    else:
        o.star(c, x, 92, 7)


def garland(c, t):
    c.line([(16, 60), (60, 66), (94, 60), (130, 66), (173, 60)], o.DARK_GREEN, 6)
    for i, x in enumerate(range(22, 172, 14)):
        y = 62 + 2 * math.sin(x / 10)
        bright = o.twinkle_size(t, i / 3)
        c.circle(x, y, 2.2, fill=mix((130, 60, 20), (255, 210, 90), bright))


def draw(c, k, t):
    wall(c)
    fire(c, t)
    garland(c, t)
    c.rect(84, 38, 104, 60, fill=(250, 248, 236), radius=2)  # a candle and a clock
    o.flame(c, 94, 37, 6, t, seed=1)
    c.circle(140, 48, 10, fill=o.GOLD)
    c.circle(140, 48, 8, fill=(250, 246, 230))
    c.line([(140, 48), (140, 42)], o.INK, 1)
    c.line([(140, 48), (144, 50)], o.INK, 1)
    c.rect(132, 56, 148, 60, fill=o.DARK_GOLD)
    stocking(c, 44, o.RED, 18)
    stocking(c, 150, (30, 110, 70))


SCENE = Scene("Bild18", 18, W, H, 3, draw,
              "a brick fireplace with a crackling fire, a garland of lights and two stockings, "
              "one stitched with the day",
              background=(0, 0, 0), delays=16,
              closing_comments=["Lumette, 18 December: the fireplace.",
                                "Drawn by the Lumette pictures generator."])
