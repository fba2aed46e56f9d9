"""12 December: the sleigh and its reindeer fly past the moon."""

import math

import ornaments as o
from canvas import mix
from scene import Scene

W, H = 275, 206
FUR = (150, 96, 56)
FUR_DARK = (100, 60, 34)


def reindeer(c, x, y, t, lead=False):
    """A galloping reindeer facing left, body centred at (x, y)."""
    stride = math.sin(2 * math.pi * t)
    for side, dark in ((1, True), (-1, False)):  # far legs first
        colour = FUR_DARK if dark else FUR
        f = stride * side
        c.line([(x - 9, y + 3), (x - 14 - 6 * f, y + 11), (x - 19 - 9 * f, y + 14)], colour, 2.2)
        c.line([(x + 8, y + 3), (x + 12 + 6 * f, y + 11), (x + 17 + 8 * f, y + 13)], colour, 2.2)
    c.ellipse(x, y, 13, 6.5, fill=FUR)
    c.ellipse(x + 12, y - 2, 3, 3, fill=(240, 230, 210))  # tail
    c.polygon([(x - 8, y - 4), (x - 14, y - 14), (x - 10, y - 16), (x - 3, y - 2)], fill=FUR)
    c.ellipse(x - 16, y - 16, 6, 4, fill=FUR)
    c.circle(x - 15, y - 17, 0.9, fill=(20, 10, 10))
    nose = (230, 40, 40) if lead else (60, 30, 20)
    c.circle(x - 21.5, y - 15.5, 1.8, fill=nose)
    if lead:
        c.glow(x - 21.5, y - 15.5, 6, (255, 90, 80), 0.7)
    for side in (-1, 1):  # antlers
        bx = x - 13 + side
        c.line([(bx, y - 19), (bx + 3 * side, y - 26), (bx + 1 + 4 * side, y - 31)], FUR_DARK, 1.1)
        c.line([(bx + 2 * side, y - 24), (bx + 6 * side, y - 26)], FUR_DARK, 1)
    c.rect(x - 6, y - 3, x - 3, y + 5, fill=o.RED)  # harness with a bell
    c.circle(x - 4.5, y + 6, 1.6, fill=o.GOLD)


def sleigh(c, x, y):
    c.line([(x - 6, y + 18), (x + 60, y + 18)], o.GOLD, 2)
    c.arc(x - 6, y + 12, 6, 6, 90, 270, o.GOLD, 2)
    for sx in (x + 12, x + 44):
        c.line([(sx, y + 12), (sx, y + 18)], o.GOLD, 1.6)
    c.polygon([(x, y), (x + 52, y - 6), (x + 62, y - 18), (x + 64, y + 12), (x + 4, y + 12)],
              fill=o.DEEP_RED)
    c.polygon([(x + 2, y + 1), (x + 52, y - 4), (x + 60, y - 14), (x + 61, y + 9),
               (x + 5, y + 9)], fill=o.RED)
    c.line([(x + 4, y + 5), (x + 58, y + 3)], o.GOLD, 1.2)
    # Santa: coat, beard, hat
    c.circle(x + 30, y - 12, 10, fill=o.RED)
    c.circle(x + 24, y - 22, 5.5, fill=(250, 210, 180))
    c.ellipse(x + 22, y - 17, 5, 5, fill=o.SNOW)
    c.polygon([(x + 19, y - 25), (x + 30, y - 27), (x + 34, y - 19), (x + 39, y - 20),
               (x + 27, y - 34)], fill=o.RED)
    c.rect(x + 18, y - 27, x + 31, y - 24, fill=o.SNOW, radius=1.5)
    c.circle(x + 39, y - 20, 2, fill=o.SNOW)
    # the sack
    c.ellipse(x + 48, y - 14, 10, 11, fill=(150, 110, 60))
    c.rect(x + 42, y - 26, x + 50, y - 20, fill=(40, 90, 170))
    c.rect(x + 50, y - 30, x + 56, y - 22, fill=o.GOLD)


def draw(c, k, t):
    o.night_sky(c, 0, 0, W, H, seed=12, stars=50, t=t, top=(12, 14, 48), bottom=(60, 60, 120))
    c.glow(190, 74, 64, (230, 230, 255), 0.5)
    c.circle(190, 74, 32, fill=(250, 246, 224))
    c.circle(180, 66, 6, fill=(236, 232, 206))
    c.circle(200, 86, 5, fill=(236, 232, 206))
    bob = 2 * math.sin(2 * math.pi * t)
    # rooftops below
    for x, w, h in ((0, 60, 24), (54, 50, 34), (100, 70, 20), (166, 56, 30), (216, 60, 22)):
        c.rect(x, H - h, x + w, H, fill=(30, 30, 60))
        c.polygon([(x - 3, H - h), (x + w / 2, H - h - 18), (x + w + 3, H - h)], fill=o.SNOW)
        c.rect(x + w * 0.3, H - h + 6, x + w * 0.3 + 6, H - h + 13, fill=o.WARM_LIGHT)
    reins = [(58, 78 + bob), (106, 92 + bob), (150, 104 + bob)]
    c.line(reins, o.GOLD, 0.8)
    for i, (x, y) in enumerate(((58, 84), (98, 96))):
        reindeer(c, x, y + bob, (t + i * 0.5) % 1, lead=(i == 0))
    sleigh(c, 140, 106 + bob)
    for i in range(5):  # a trail of stardust
        u = (t + i / 5) % 1
        c.circle(206 + 46 * u, 124 + bob + 8 * u, 1.6 * (1 - u) + 0.4,
                 fill=mix((255, 240, 170), (60, 60, 120), u))
    o.day_badge(c, 28, 28, 18, 12)


SCENE = Scene("Bild12", 12, W, H, 5, draw,
              "Santa's sleigh and two reindeer gallop through the night sky past the full moon",
              background=(0, 0, 0), delays=12)
