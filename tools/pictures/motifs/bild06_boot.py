"""6 December: Saint Nicholas has filled the boot, and chocolate coins still fall into it."""

import math

import ornaments as o
from scene import Scene

LEATHER = (150, 40, 30)
LEATHER_DARK = (96, 22, 18)


def goodies(c):
    # a candy cane, a chocolate star, oranges, walnuts
    for i in range(9):
        y = 20 + i * 6.2
        colour = (200, 20, 30) if i % 2 else (255, 255, 255)
        c.line([(58, y), (58, y + 6.4)], colour, 5)
    c.arc(66, 20, 8, 8, 180, 360, (255, 255, 255), 5)
    c.arc(66, 20, 8, 8, 180, 270, (200, 20, 30), 5)
    o.star(c, 96, 26, 14, fill=(120, 70, 40), highlight=(170, 110, 70), rotation=-80)
    for x, y, r in ((74, 38, 11), (92, 42, 10), (56, 43, 9)):
        c.circle(x, y, r, fill=(236, 128, 20))
        c.circle(x - r * 0.3, y - r * 0.35, r * 0.3, fill=(255, 180, 80))
        c.circle(x + r * 0.2, y - r * 0.85, 1.2, fill=o.DARK_GREEN)
    for x, y in ((102, 48), (66, 50), (82, 50)):
        c.circle(x, y, 5, fill=(150, 100, 50))
        c.line([(x, y - 4.5), (x, y + 4.5)], (110, 70, 30), 0.8)


def boot(c):
    shaft = [(44, 46), (114, 46), (108, 90), (132, 102), (136, 116), (130, 124), (52, 124),
             (48, 110)]
    c.polygon(shaft, fill=LEATHER_DARK)
    c.polygon([(p[0] - 2, p[1] - 1.5) for p in shaft], fill=LEATHER)
    c.polygon([(52, 60), (58, 60), (56, 112), (52, 112)], fill=(190, 70, 56))  # shine
    c.rect(40, 44, 118, 56, fill=o.SNOW, radius=5)  # fur cuff
    for x in range(44, 116, 6):
        c.circle(x, 50, 3.2, fill=(232, 236, 246))
    c.rect(46, 120, 134, 126, fill=(50, 20, 16), radius=2)  # sole
    c.rect(50, 112, 66, 126, fill=(50, 20, 16), radius=2)  # heel


def chocolate_coins(c, t):
    """Gold-wrapped coins fall spinning into the boot, one after the other, and vanish behind its
    cuff; each falls once round the loop."""
    for x, offset in ((72, 0.0), (96, 0.5)):
        u = (t + offset) % 1.0
        y = -8 + 58 * u * u  # falling faster and faster
        turn = abs(math.cos(2 * math.pi * 2 * u))
        c.ellipse(x, y, 1 + 6 * turn, 7, fill=o.DARK_GOLD)
        c.ellipse(x - 0.5 * turn, y - 0.5, 0.6 + 5 * turn, 6, fill=o.GOLD)
        if turn > 0.4:
            c.ellipse(x - 1.5 * turn, y - 2, 1.5 * turn, 2, fill=o.LIGHT_GOLD)


def draw(c, k, t):
    goodies(c)
    chocolate_coins(c, t)
    boot(c)
    for i, (x, y) in enumerate(((68, 30), (100, 36), (82, 58), (120, 76), (60, 92))):
        o.sparkle(c, x, y, 2 + 4 * o.twinkle_size(t, i / 5) ** 2, (255, 250, 220))
    o.day_badge(c, 22, 22, 15, 6)


SCENE = Scene("Bild6", 6, 150, 134, 12, draw,
              "Saint Nicholas' boot with a fur cuff, filled with oranges, nuts, a candy cane "
              "and a chocolate star; gold coins fall spinning into it and sparkles twinkle",
              strategy="cutout", delays=10)
