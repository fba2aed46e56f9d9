"""25 December: the star shines over the stable."""

import ornaments as o
from canvas import mix, polar
from scene import Scene

W, H = 180, 100
STAR = (112, 22)


def stable(c):
    c.polygon([(0, 84), (50, 76), (110, 80), (180, 74), (180, 100), (0, 100)], fill=(40, 30, 50))
    c.rect(64, 58, 120, 86, fill=(90, 56, 36))
    c.polygon([(56, 60), (92, 36), (128, 60)], fill=(60, 36, 26))
    c.polygon([(58, 59), (92, 38), (126, 59), (120, 57), (92, 42), (64, 57)], fill=(200, 170, 90))
    c.rect(82, 64, 104, 86, fill=(255, 200, 110))  # warm light inside
    c.glow(93, 76, 28, o.WARM_LIGHT, 0.5)
    c.rect(80, 62, 106, 65, fill=(60, 36, 26))
    c.polygon([(86, 86), (93, 74), (100, 86)], fill=(140, 90, 50))  # the crib
    for x, base, h in ((20, 86, 22), (156, 80, 20), (168, 82, 14)):  # palms
        c.line([(x, base), (x + 2, base - h)], (40, 30, 40), 1.6)
        for a in (200, 240, 300, 340):
            c.line([(x + 2, base - h), polar(x + 2, base - h, 9, a)], (40, 50, 40), 1.6)


def draw(c, k, t):
    o.night_sky(c, 0, 0, W, H, seed=25, stars=40, top=(8, 10, 40), bottom=(40, 50, 100))
    stable(c)
    o.day_number(c, 30, 34, 25, 30)
    size = (1.0, 1.25, 1.12)[k]
    c.glow(*STAR, 22 * size, (255, 240, 190), 0.8)
    c.polygon([(STAR[0] - 2, STAR[1] + 6), (93, 58), (STAR[0] + 2, STAR[1] + 6)],
              fill=mix((255, 240, 190), (60, 60, 110), 0.55))  # the beam down to the stable
    o.sparkle(c, *STAR, 13 * size, (255, 250, 220))
    o.sparkle(c, STAR[0], STAR[1], 7 * size, (255, 255, 255))
    c.circle(*STAR, 2.5, fill=(255, 255, 255))


SCENE = Scene("Bild25", 25, W, H, 3, draw,
              "Christmas Day: the bright star of Bethlehem beams down on the stable and its crib",
              background=(0, 0, 0), strategy="overlay", delays=[40, 20, 20])
