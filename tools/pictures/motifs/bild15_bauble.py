"""11 December: a glass bauble on a fir twig sways on its thread and turns, so that its band of
golden stars runs round it, while the light's glint stays where the light is."""

import math

import ornaments as o
from canvas import Canvas, mix
from scene import Scene

CX, CY, R = 75, 86, 46
HOOK = (CX, 18)
SWING = 5  # degrees to either side
STARS = 8  # round the band; the loop turns the bauble by one star's spacing
FRAMES = 12
GLASS = (176, 22, 48)


def twig(c):
    c.line([(0, 22), (60, 16), (150, 26)], o.DARK_WOOD, 3)
    for i in range(40):
        x = 4 + i * 3.6
        y = 16 + 0.02 * (x - 60) ** 2 / 10
        for side in (-1, 1):
            c.line([(x, y), (x + 6, y + side * 8)], o.GREEN if i % 2 else o.DARK_GREEN, 1.4)


def band_of_stars(c, cx, cy, t):
    """The golden band, its stars spaced round the bauble: those at the front face the viewer
    and appear wide, those towards the rim narrow, those behind are hidden."""
    band = Canvas(c.width, c.height)
    band.circle(cx, cy, R - 0.5, fill=(255, 255, 255))
    deco = c.layer()
    deco.rect(cx - R, cy - 7, cx + R, cy + 7, fill=o.GOLD)
    deco.rect(cx - R, cy - 4, cx + R, cy + 4, fill=o.DARK_GOLD)
    for i in range(STARS):
        around = 2 * math.pi * (i + t) / STARS
        facing = math.cos(around)
        if facing > 0.1:
            o.star(deco, cx + (R - 4) * math.sin(around), cy, 6 * (0.35 + 0.65 * facing),
                   rotation=-90 + 36 * t)
    deco.clip(band)
    c.paste(deco)


def bauble(c, t):
    tilt = math.radians(SWING * math.sin(2 * math.pi * t))
    length = CY - HOOK[1]
    cx, cy = HOOK[0] + length * math.sin(tilt), HOOK[1] + length * math.cos(tilt)
    c.line([HOOK, (cx, cy - R - 4)], o.GOLD, 1.2)
    c.rect(cx - 7, cy - R - 6, cx + 7, cy - R + 3, fill=o.GOLD, radius=2)
    c.circle(cx, cy, R, fill=mix(GLASS, (0, 0, 0), 0.35))
    c.circle(cx - 4, cy - 4, R - 4, fill=GLASS)
    c.circle(cx - 12, cy - 12, R * 0.5, fill=mix(GLASS, (255, 120, 140), 0.35))
    band_of_stars(c, cx, cy, t)
    # the light stands still above left: its glint slides over the glass as the bauble sways
    gx, gy = CX - R * 0.42 + (cx - CX) * 0.4, CY - R * 0.45
    c.ellipse(gx, gy, 7, 4.5, fill=(255, 220, 226))
    c.ellipse(gx - 1, gy - 1, 3.5, 2.2, fill=(255, 255, 255))


def draw(c, k, t):
    twig(c)
    bauble(c, t)
    o.sparkle(c, CX + 30, CY - 30, 3 + 3 * o.twinkle_size(t, 0.5), (255, 250, 230))
    o.day_badge(c, 124, 124, 16, 11)


SCENE = Scene("Bild15", 11, 150, 150, FRAMES, draw,
              "a red glass bauble with a golden band of stars hanging from a fir twig; "
              "it sways and turns, its stars running round it",
              strategy="cutout", delays=10)
