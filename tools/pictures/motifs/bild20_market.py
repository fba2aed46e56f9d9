"""20 December: the Christmas market at night."""

import math

import ornaments as o
from canvas import mix
from scene import Scene

W, H = 399, 250
GROUND = 214
STRIPES = [((200, 30, 40), o.SNOW), ((30, 110, 70), o.SNOW), ((200, 30, 40), (250, 210, 90)),
           ((40, 80, 160), o.SNOW)]
BULBS = [(255, 220, 120), (255, 120, 90), (255, 240, 200)]


def stall(c, x, w, stripes, goods):
    top = GROUND - 70
    c.rect(x, top + 14, x + w, GROUND, fill=(110, 64, 34))
    c.rect(x + 5, top + 22, x + w - 5, GROUND - 30, fill=(255, 210, 130))  # lit booth
    c.glow(x + w / 2, top + 40, w * 0.7, o.WARM_LIGHT, 0.35)
    for i, colour in enumerate(goods):  # things for sale on the shelf
        c.circle(x + 10 + i * (w - 20) / max(1, len(goods) - 1), GROUND - 38, 4, fill=colour)
    c.rect(x - 3, GROUND - 32, x + w + 3, GROUND - 26, fill=(80, 44, 22))  # counter
    c.polygon([(x - 8, top + 16), (x + w / 2, top - 14), (x + w + 8, top + 16)],
              fill=(90, 50, 30))
    c.polygon([(x - 8, top + 16), (x + w / 2, top - 14), (x + w + 8, top + 16),
               (x + w, top + 10), (x + w / 2, top - 8), (x, top + 10)], fill=o.SNOW)
    n = 8
    for i in range(n):  # striped awning with scallops
        x0 = x - 4 + (w + 8) * i / n
        x1 = x - 4 + (w + 8) * (i + 1) / n
        colour = stripes[i % 2]
        c.rect(x0, top + 16, x1, top + 24, fill=colour)
        c.pieslice((x0 + x1) / 2, top + 24, (x1 - x0) / 2, 4, 0, 180, colour)


def light_string(c, a, b, t, seed):
    sag = 12
    pts = [(a[0] + (b[0] - a[0]) * i / 10, a[1] + (b[1] - a[1]) * i / 10
            + sag * math.sin(math.pi * i / 10)) for i in range(11)]
    c.line(pts, (40, 30, 30), 0.8)
    for i, (x, y) in enumerate(pts[1:-1]):
        bright = o.twinkle_size(t, (i * 3 + seed) % 5 / 5)
        colour = BULBS[(i + seed) % 3]
        c.glow(x, y + 2, 4 + 4 * bright, colour, 0.7 * bright)
        c.circle(x, y + 2, 1.8, fill=mix(mix(colour, (0, 0, 0), 0.5), colour, bright))


def big_tree(c, t):
    o.fir_tree(c, 200, GROUND + 2, 150, 96, tiers=5, snow=True)
    for i in range(16):
        a = i * 2.4
        y = 90 + i * 7.2
        half = 8 + (y - 80) * 0.33
        x = 200 + half * math.sin(a)
        colour = BULBS[i % 3]
        bright = o.twinkle_size(t, i % 5 / 5)
        c.glow(x, y, 5 * bright + 3, colour, 0.8 * bright)
        c.circle(x, y, 1.9, fill=colour)
    c.glow(200, 66, 22, (255, 230, 150), 0.7)
    o.star(c, 200, 66, 10)


def draw(c, k, t):
    o.night_sky(c, 0, 0, W, H, seed=20, stars=70, t=t, top=(8, 12, 40), bottom=(50, 50, 110))
    for x, base, h in ((10, 170, 60), (60, 160, 70), (330, 165, 60), (380, 170, 54)):
        c.rect(x - 20, base - h, x + 20, base, fill=(30, 30, 60))  # houses behind
        c.polygon([(x - 24, base - h), (x, base - h - 22), (x + 24, base - h)],
                  fill=(200, 210, 235))
        c.rect(x - 8, base - h + 12, x, base - h + 22, fill=o.WARM_LIGHT)
    big_tree(c, t)
    stall(c, 20, 70, STRIPES[0], [o.RED, o.GOLD, (120, 60, 30), o.RED])
    stall(c, 104, 64, STRIPES[1], [(120, 70, 40), (150, 100, 50), (120, 70, 40)])
    stall(c, 236, 64, STRIPES[2], [(90, 140, 230), o.GOLD, (90, 140, 230)])
    stall(c, 314, 70, STRIPES[3], [o.SNOW, o.RED, o.SNOW, o.GOLD])
    o.snow_ground(c, GROUND, 0, W, H, 14, seed=20)
    for i, (a, b) in enumerate((((0, 96), (60, 116)), ((60, 116), (136, 112)),
                                ((264, 112), (340, 116)), ((340, 116), (399, 96)))):
        light_string(c, a, b, t, i)
    o.snow_glitter(c, seed=20, count=70, t=t, box=(0, 0, W, GROUND), background=(30, 36, 90))
    o.day_badge(c, 30, 30, 20, 20)


SCENE = Scene("Bild20", 20, W, H, 5, draw,
              "a Christmas market at night: four striped stalls, a great fir with a star, strings "
              "of lights and glittering snow",
              background=(0, 0, 0), delays=20, interlaced_frame=0)
