"""16 December: the gingerbread house in the snow."""

import math

import ornaments as o
from canvas import mix
from scene import Scene

W, H = 275, 189
DOUGH = (176, 108, 52)
DOUGH_DARK = (128, 72, 32)
ICING = (255, 252, 246)
CANDY = [(230, 40, 60), (60, 170, 90), (250, 200, 50), (80, 130, 230)]


def house(c, t):
    x0, x1, base, top = 78, 198, 166, 104
    c.rect(x0, top, x1, base, fill=DOUGH)
    c.rect(x0, top, x0 + 6, base, fill=DOUGH_DARK)
    # roof with icing scallops and gumdrops
    c.polygon([(x0 - 14, top + 4), (138, 48), (x1 + 14, top + 4)], fill=DOUGH_DARK)
    c.polygon([(x0 - 10, top + 1), (138, 52), (x1 + 10, top + 1)], fill=DOUGH)
    c.rect(164, 56, 176, 84, fill=DOUGH_DARK)  # chimney
    c.rect(162, 54, 178, 60, fill=ICING, radius=2)
    for i in range(11):
        f = i / 10
        x = x0 - 10 + (x1 - x0 + 20) * f
        c.circle(x, top + 2, 5, fill=ICING)
    for side in (-1, 1):  # icing along the eaves, gumdrops on the roof
        c.line([(138, 52), (138 + side * 72, 105)], ICING, 3)
        for i in range(1, 5):
            f = i / 5
            c.circle(138 + side * 72 * f, 52 + 53 * f - 9, 3.4, fill=CANDY[(i + side) % 4])
    # door, windows with warm light, candy canes
    c.rect(126, 130, 150, base, fill=(110, 60, 30), radius=10)
    c.rect(126, 130, 150, base, outline=ICING, width=1.6, radius=10)
    c.circle(145, 150, 1.6, fill=o.GOLD)
    for wx in (92, 168):
        glow = 0.5 + 0.5 * math.cos(2 * math.pi * t + wx)
        c.glow(wx + 8, 128, 16, o.WARM_LIGHT, 0.25 + 0.25 * glow)
        c.rect(wx, 118, wx + 16, 138, fill=mix((255, 190, 90), (255, 236, 170), glow))
        c.rect(wx, 118, wx + 16, 138, outline=ICING, width=1.6)
        c.line([(wx + 8, 118), (wx + 8, 138)], ICING, 1.2)
        c.line([(wx, 128), (wx + 16, 128)], ICING, 1.2)
    for px in (84, 192):
        for i in range(6):
            c.line([(px, 140 + i * 4.3), (px, 144.3 + i * 4.3)], CANDY[0] if i % 2 else ICING, 3)
        c.arc(px + 4, 140, 4, 4, 180, 360, ICING, 3)
    for i in range(8):
        c.circle(x0 + 8 + i * 15, base - 3, 3, fill=CANDY[i % 4])


def gingerbread_man(c, x, y):
    c.circle(x, y - 18, 7, fill=DOUGH)
    c.rect(x - 7, y - 12, x + 7, y + 6, fill=DOUGH, radius=4)
    for side in (-1, 1):
        c.line([(x, y - 8), (x + side * 12, y - 12)], DOUGH, 5.5)
        c.line([(x + side * 3, y + 3), (x + side * 7, y + 14)], DOUGH, 5.5)
    for dx in (-2.4, 2.4):
        c.circle(x + dx, y - 19, 1, fill=(40, 20, 10))
    c.arc(x, y - 17, 3.5, 3, 20, 160, ICING, 1)
    for dy in (-6, -1, 4):
        c.circle(x, y + dy, 1.3, fill=CANDY[0])


def smoke(c, t):
    for j in range(5):
        u = (t + j / 5) % 1
        c.circle(170 + 8 * u + 3 * math.sin(7 * u), 48 - 40 * u, 3 + 5 * u,
                 fill=mix((214, 220, 240), (40, 50, 100), u))


def draw(c, k, t):
    o.night_sky(c, 0, 0, W, H, seed=16, stars=40, t=t)
    smoke(c, t)
    o.fir_tree(c, 36, 170, 70, 46, tiers=4, snow=True)
    o.fir_tree(c, 240, 170, 60, 40, tiers=4, snow=True)
    house(c, t)
    o.snow_ground(c, 164, 0, W, H, 10, seed=16)
    gingerbread_man(c, 228, 172)
    o.snow_glitter(c, seed=16, count=40, t=t, box=(0, 0, W, 160), background=(30, 44, 96))
    o.day_badge(c, 28, 28, 18, 16)


SCENE = Scene("Bild16", 16, W, H, 5, draw,
              "a gingerbread house with icing, gumdrops and glowing windows; smoke curls from "
              "the chimney and a gingerbread man waits in the snow",
              background=(0, 0, 0), delays=18)
