"""22 December: the toy train brings the presents and the tree."""

import ornaments as o
from canvas import mix, polar
from scene import Scene

W, H = 306, 210
RAIL = 172


def wheel(c, x, y, r, turn, colour=o.GOLD):
    c.circle(x, y, r, fill=(40, 30, 30))
    c.circle(x, y, r - 1.6, fill=colour)
    for i in range(4):
        c.line([(x, y), polar(x, y, r - 1.6, turn + i * 90)], mix(colour, (0, 0, 0), 0.45), 1.3)
    c.circle(x, y, r * 0.25, fill=(40, 30, 30))


def engine(c, x, turn, t):
    c.rect(x, RAIL - 44, x + 44, RAIL - 14, fill=o.RED, radius=3)  # boiler
    c.rect(x + 30, RAIL - 66, x + 62, RAIL - 14, fill=(30, 90, 60), radius=3)  # cab
    c.rect(x + 26, RAIL - 70, x + 66, RAIL - 64, fill=o.DARK_GREEN, radius=2)
    c.rect(x + 37, RAIL - 60, x + 55, RAIL - 44, fill=o.WARM_LIGHT, radius=2)
    c.rect(x + 8, RAIL - 62, x + 18, RAIL - 44, fill=(40, 30, 30))  # chimney
    c.rect(x + 5, RAIL - 66, x + 21, RAIL - 60, fill=(40, 30, 30), radius=2)
    c.circle(x + 30, RAIL - 50, 4, fill=o.GOLD)  # dome
    c.polygon([(x - 8, RAIL - 12), (x + 2, RAIL - 24), (x + 2, RAIL - 12)], fill=(40, 30, 30))
    c.line([(x + 2, RAIL - 36), (x + 30, RAIL - 36)], o.GOLD, 1.4)
    wheel(c, x + 12, RAIL - 10, 9, turn)
    wheel(c, x + 44, RAIL - 12, 12, turn)
    rod = polar(x + 44, RAIL - 12, 7, turn)
    c.line([polar(x + 12, RAIL - 10, 5, turn), rod], (200, 200, 210), 2)
    for j in range(4):  # puffs of steam
        u = (t + j / 4) % 1
        c.circle(x + 13 + 34 * u, RAIL - 70 - 28 * u, 4 + 7 * u, fill=mix((255, 255, 255),
                 (214, 228, 248), u))


def wagon(c, x, colour, load, turn):
    c.rect(x, RAIL - 32, x + 50, RAIL - 14, fill=colour, radius=2)
    c.rect(x, RAIL - 32, x + 50, RAIL - 28, fill=mix(colour, (255, 255, 255), 0.3))
    load(c, x)
    c.line([(x - 8, RAIL - 18), (x, RAIL - 18)], (40, 30, 30), 2)
    wheel(c, x + 12, RAIL - 10, 8, turn)
    wheel(c, x + 38, RAIL - 10, 8, turn)


def presents_load(c, x):
    o.present(c, x + 4, RAIL - 32, 18, 16, o.GOLD, o.RED)
    o.present(c, x + 24, RAIL - 32, 22, 20, (50, 90, 180), o.SNOW)


def tree_load(c, x):
    o.fir_tree(c, x + 25, RAIL - 30, 46, 36, tiers=4, snow=True)
    for dx, dy, colour in ((-8, -16, o.RED), (6, -24, o.GOLD), (-2, -34, o.RED)):
        c.circle(x + 25 + dx, RAIL - 30 + dy, 2, fill=colour)


def draw(c, k, t):
    c.vertical_gradient(0, 0, W, H, [(0, (120, 170, 230)), (0.7, (200, 222, 246)),
                                     (1, (220, 232, 250))])
    c.circle(60, 50, 18, fill=(255, 250, 220))
    c.glow(60, 50, 40, (255, 250, 220), 0.5)
    c.polygon([(0, 140), (70, 110), (150, 130), (230, 100), (306, 124), (306, 210), (0, 210)],
              fill=(226, 236, 250))
    for x, base, h in ((30, 140, 40), (200, 118, 50), (270, 128, 36), (250, 136, 30)):
        o.fir_tree(c, x, base, h, h * 0.6, tiers=3, snow=True)
    o.snow_ground(c, RAIL - 6, 0, W, H, 12, seed=22)
    c.rect(0, RAIL, W, RAIL + 3, fill=(120, 100, 90))
    for x in range(0, W, 12):
        c.rect(x, RAIL + 3, x + 7, RAIL + 6, fill=(110, 70, 40))
    turn = 22.5 * k
    wagon(c, 198, (30, 110, 70), presents_load, turn)
    wagon(c, 132, (40, 80, 160), tree_load, turn)
    engine(c, 64, turn, t)
    o.snow_glitter(c, seed=22, count=40, t=t, box=(0, 0, W, 190), colour=(255, 255, 255),
                   background=(200, 220, 246))
    o.day_badge(c, 276, 30, 20, 22)


SCENE = Scene("Bild22", 22, W, H, 4, draw,
              "a toy steam train puffing through a snowy winter day, its wagons carrying presents "
              "and a Christmas tree",
              background=(0, 0, 0), delays=12)
