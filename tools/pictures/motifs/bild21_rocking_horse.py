"""21 December: the rocking horse rocks."""

import math

import ornaments as o
from canvas import mix
from scene import Scene

CX = 68  # the middle of the rockers
ROCKER_CENTRE, ROCKER_RX, ROCKER_RY = 20, 62, 82
ROCKER_WIDTH = 4.5
COAT = (250, 246, 236)
DAPPLE = (214, 210, 220)
HOOF_X = 36  # how far the hooves stand out from the middle
# The rockers roll on the floor: about the centre of their curve at the bottom, which moves
# along as they turn.
CURVATURE = ROCKER_RX**2 / ROCKER_RY
PIVOT = (CX, ROCKER_CENTRE + ROCKER_RY - CURVATURE)


def rocker_top(x):
    """Where the top edge of the rockers is at x."""
    f = (x - CX) / ROCKER_RX
    return ROCKER_CENTRE + ROCKER_RY * math.sqrt(1 - f * f) - ROCKER_WIDTH / 2


def rockers(c):
    c.arc(CX, ROCKER_CENTRE, ROCKER_RX, ROCKER_RY, 40, 140, (150, 30, 30), ROCKER_WIDTH)
    c.arc(CX, ROCKER_CENTRE, ROCKER_RX, ROCKER_RY, 40, 140, o.GOLD, 1.2)


def legs(c):
    """Splayed legs, the far pair a shade darker, each hoof fixed on top of the rocker."""
    for depth, shade in ((3, 0.3), (0, 0.15)):
        for side in (-1, 1):
            hip = (CX + side * 26 + depth, 62)
            foot = CX + side * HOOF_X + depth
            top = rocker_top(foot)
            c.line([hip, (foot, top - 3)], mix(COAT, (0, 0, 0), shade), 5)
            c.rect(foot - 3.5, top - 4, foot + 3.5, top + 0.5, fill=o.DARK_WOOD, radius=1)


def horse(c):
    c.ellipse(68, 60, 32, 14, fill=COAT)
    for dx, dy in ((-14, -2), (2, 4), (16, -4), (-4, -6)):
        c.circle(68 + dx, 60 + dy, 3, fill=DAPPLE)
    c.polygon([(40, 56), (30, 30), (38, 24), (52, 50)], fill=COAT)  # neck
    c.ellipse(28, 30, 12, 7, fill=COAT)  # head
    c.ellipse(18, 33, 5, 4.5, fill=mix(COAT, (200, 120, 120), 0.3))
    c.circle(28, 27, 1.5, fill=(30, 20, 20))
    c.polygon([(33, 22), (36, 14), (39, 23)], fill=COAT)  # ear
    for i in range(6):  # mane
        c.ellipse(38 + i * 2.5, 24 + i * 4.5, 4.5, 3.5, fill=(190, 120, 50))
    for i in range(5):  # tail
        c.line([(99, 56), (112 + i, 66 + i * 4)], (190, 120, 50), 2)
    c.rect(58, 44, 80, 52, fill=o.RED, radius=3)  # saddle
    c.rect(62, 50, 76, 64, fill=o.RED)
    c.line([(62, 56), (76, 56)], o.GOLD, 1.2)
    c.line([(20, 32), (56, 48)], o.GOLD, 1)  # reins


def draw(c, k, t):
    layer = c.layer()
    legs(layer)
    rockers(layer)
    horse(layer)
    degrees = 9 * math.sin(2 * math.pi * t)
    # turning counter-clockwise rolls the rockers to the left
    c.merge_rotated(layer, degrees, *PIVOT, shift=-CURVATURE * math.radians(degrees))
    o.day_badge(c, 130, 20, 15, 21)


SCENE = Scene("Bild21", 21, 150, 115, 10, draw,
              "a dappled wooden rocking horse with a red saddle, rocking to and fro",
              strategy="cutout", delays=8, local_palettes=True)
