"""17 December: the Christmas angel with her trumpet."""

import math

import ornaments as o
from canvas import mix
from scene import Scene

ROBE = (252, 250, 244)
ROBE_SHADE = (214, 216, 236)
HAIR = (250, 200, 80)
SKIN = (250, 214, 186)


def wings(c, lift):
    """Feathers fanning out behind the shoulders; lift raises them along the loop."""
    for side in (-1, 1):
        for i in range(6):
            length = 58 - i * 6
            a = math.radians(-90 - side * (18 + i * 15 + lift * (6 - i) * 1.5))
            tip = (77 + side * (6 + length * abs(math.cos(a))), 74 + length * math.sin(a))
            c.polygon([(77 + side * 4, 70), tip, (77 + side * 8, 92)],
                      fill=mix((250, 214, 120), (255, 252, 236), i / 6))


def robe(c):
    c.polygon([(77, 72), (116, 176), (38, 176)], fill=ROBE_SHADE)
    c.polygon([(77, 72), (108, 172), (46, 172)], fill=ROBE)
    c.rect(38, 172, 116, 178, fill=o.GOLD, radius=2)
    for x, y in ((62, 150), (92, 150), (77, 128), (70, 162), (86, 162)):
        o.star(c, x, y, 4)
    c.polygon([(70, 86), (84, 86), (86, 96), (68, 96)], fill=o.GOLD)  # sash
    for y in (120, 150):
        c.line([(77, y - 20), (77, y)], ROBE_SHADE, 1)


def head_and_trumpet(c):
    c.ellipse(77, 40, 18, 6, outline=o.GOLD, width=2.2)  # halo
    c.circle(77, 60, 15, fill=HAIR)
    c.circle(77, 62, 11, fill=SKIN)
    c.rect(62, 56, 66, 80, fill=HAIR, radius=2)
    c.rect(88, 56, 92, 80, fill=HAIR, radius=2)
    c.arc(77, 56, 11, 7, 180, 360, HAIR, 4)
    for x in (73, 81):
        c.arc(x, 62, 2, 1.5, 0, 180, (80, 50, 40), 1)
    c.circle(71, 66, 2, fill=(250, 170, 170))
    c.circle(83, 66, 2, fill=(250, 170, 170))
    # arms raise the trumpet to the lips
    c.line([(70, 84), (88, 74), (90, 70)], ROBE_SHADE, 5)
    c.line([(82, 68), (126, 50)], o.GOLD, 2.6)
    c.polygon([(122, 52), (138, 38), (142, 50), (128, 56)], fill=o.GOLD)
    c.ellipse(140, 44, 3, 6.5, fill=o.LIGHT_GOLD)
    c.circle(90, 70, 3, fill=SKIN)


def notes(c, t):
    for i in range(3):
        u = (t + i / 3) % 1
        x, y = 140 + 8 * u, 36 - 30 * u
        colour = mix(o.DEEP_RED, o.RED, u)
        c.ellipse(x, y, 3, 2.2, fill=colour)
        c.line([(x + 2.6, y), (x + 2.6, y - 9)], colour, 1.1)
        c.line([(x + 2.6, y - 9), (x + 6, y - 6)], colour, 1.1)


def draw(c, k, t):
    wings(c, math.sin(2 * math.pi * t))
    robe(c)
    head_and_trumpet(c)
    notes(c, t)
    o.day_badge(c, 22, 176, 17, 17)


SCENE = Scene("Bild17", 17, 155, 200, 3, draw,
              "a Christmas angel with golden hair and halo blowing a trumpet; her wings beat and "
              "notes rise",
              strategy="cutout", delays=22)
