"""11 December: a glass bauble on a fir twig catches the light."""

import math

import ornaments as o
from canvas import Canvas, mix
from scene import Scene

CX, CY, R = 75, 86, 46
GLASS = (176, 22, 48)


def twig(c):
    c.line([(0, 22), (60, 16), (150, 26)], o.DARK_WOOD, 3)
    for i in range(40):
        x = 4 + i * 3.6
        y = 16 + 0.02 * (x - 60) ** 2 / 10
        for side in (-1, 1):
            c.line([(x, y), (x + 6, y + side * 8)], o.GREEN if i % 2 else o.DARK_GREEN, 1.4)


def bauble(c, t):
    c.line([(CX, 18), (CX, CY - R - 4)], o.GOLD, 1.2)
    c.rect(CX - 7, CY - R - 6, CX + 7, CY - R + 3, fill=o.GOLD, radius=2)
    c.circle(CX, CY, R, fill=mix(GLASS, (0, 0, 0), 0.35))
    c.circle(CX - 4, CY - 4, R - 4, fill=GLASS)
    c.circle(CX - 12, CY - 12, R * 0.5, fill=mix(GLASS, (255, 120, 140), 0.35))
    band = Canvas(c.width, c.height)
    band.circle(CX, CY, R - 0.5, fill=(255, 255, 255))
    deco = c.layer()
    deco.rect(CX - R, CY - 7, CX + R, CY + 7, fill=o.GOLD)
    deco.rect(CX - R, CY - 4, CX + R, CY + 4, fill=o.DARK_GOLD)
    for i in range(5):
        o.star(deco, CX - 36 + i * 18, CY, 5.5, rotation=-90 + 10 * i)
    deco.clip(band)
    c.paste(deco)
    # the glint wanders over the glass
    a = math.radians(200 + 50 * t)
    gx, gy = CX + R * 0.55 * math.cos(a), CY + R * 0.55 * math.sin(a)
    c.ellipse(gx, gy, 6, 4, fill=(255, 220, 226))
    c.ellipse(gx - 1, gy - 1, 3, 2, fill=(255, 255, 255))


def draw(c, k, t):
    twig(c)
    bauble(c, t)
    o.sparkle(c, CX + 30, CY - 30, 3 + 3 * o.twinkle_size(t, 0.5), (255, 250, 230))
    o.day_badge(c, 124, 124, 16, 11)


SCENE = Scene("Bild15", 11, 150, 150, 3, draw,
              "a red glass bauble with a golden band of stars hanging from a fir twig; "
              "a glint wanders over it",
              strategy="cutout", delays=20)
