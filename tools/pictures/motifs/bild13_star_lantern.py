"""13 December: a paper star lantern glows in the dark of Saint Lucy's day."""

import ornaments as o
from canvas import mix, polar
from scene import Scene

CX, CY = 72, 78
POINTS = 8


def lantern(c, light):
    """The star; light runs from 0 (calm) to 1 (its light at full strength)."""
    def lit(colour):
        return mix(colour, (255, 250, 225), 0.45 * light)

    c.line([(CX, 0), (CX, CY - 34)], (90, 60, 40), 1.2)
    for i in range(POINTS):
        a = -90 + i * 360 / POINTS
        tip = polar(CX, CY, 44, a)
        left = polar(CX, CY, 15, a - 180 / POINTS)
        right = polar(CX, CY, 15, a + 180 / POINTS)
        c.polygon([(CX, CY), left, tip], fill=lit((255, 214, 110)))  # lit facet
        c.polygon([(CX, CY), tip, right], fill=lit((236, 150, 40)))  # shaded facet
        c.line([(CX, CY), tip], (255, 240, 190), 0.7)
    for i in range(POINTS):  # short points in between
        a = -90 + (i + 0.5) * 360 / POINTS
        tip = polar(CX, CY, 26, a)
        c.polygon([(CX, CY), polar(CX, CY, 12, a - 22), tip], fill=lit((255, 236, 160)))
        c.polygon([(CX, CY), tip, polar(CX, CY, 12, a + 22)], fill=lit((246, 186, 70)))
    c.circle(CX, CY, 8 + 4 * light, fill=(255, 250, 220))


def draw(c, k, t):
    light = 1.0 if k == 1 else 0.0  # calm, then the light swells
    c.glow(CX, CY, 48 + 26 * light, (255, 200, 90), 0.45 + 0.55 * light)
    c.glow(CX, CY, 26 + 10 * light, (255, 244, 200), 0.5 + 0.5 * light)
    lantern(c, light)
    o.day_badge(c, 122, 124, 16, 13)


SCENE = Scene("Bild13", 13, 145, 145, 2, draw,
              "a glowing eight-pointed paper star lantern; its light swells and calms",
              strategy="overlay", delays=[80, 60])
