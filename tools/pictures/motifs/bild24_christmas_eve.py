"""24 December: Christmas Eve, the most splendid picture of all."""

import math

import ornaments as o
from canvas import mix, polar
from scene import Scene

W, H = 175, 136
LIGHTS = [(255, 90, 80), (255, 220, 100), (120, 180, 255), (255, 255, 230)]


def rays(c, cx, cy, glow):
    """The star's rays, long and short in turn; they lengthen and brighten as its light swells."""
    layer = c.layer()
    for i in range(16):
        a = i * 22.5 - 90
        length = (52 if i % 2 == 0 else 34) * (0.85 + 0.15 * glow)
        layer.polygon([polar(cx, cy, 6, a - 9), polar(cx, cy, length, a - 1.5),
                       polar(cx, cy, length, a + 1.5), polar(cx, cy, 6, a + 9)],
                      fill=(255, 236, 160))
    c.merge(layer, opacity=0.3 + 0.2 * glow, blur=1.2)


def tree(c, t):
    c.glow(87, 80, 80, (255, 190, 90), 0.75)
    o.fir_tree(c, 87, 118, 86, 76, tiers=5, colour=(30, 130, 70), dark=(14, 80, 46))
    for tier_y, half, n in ((56, 10, 2), (72, 18, 4), (88, 26, 5), (104, 34, 7)):
        pts = [(87 - half + 2 * half * i / 10, tier_y + 4 * math.sin(math.pi * i / 10))
               for i in range(11)]
        c.line(pts, o.GOLD, 1.1)  # golden tinsel
        for i in range(n):
            f = (i + 0.5) / n
            x = 87 - half + 2 * half * f
            y = tier_y + 4 * math.sin(math.pi * f) + 1.5
            colour = LIGHTS[(i + tier_y) % 4]
            bright = o.twinkle_size(t, ((i + tier_y // 16) % 3) / 3)
            c.glow(x, y, 3 + 4 * bright, colour, 0.9 * bright)
            c.circle(x, y, 1.6, fill=mix(mix(colour, (0, 0, 0), 0.4), colour, bright))
    for x, y, colour in ((78, 66, o.RED), (97, 80, (60, 110, 220)), (74, 96, o.GOLD),
                         (102, 100, o.RED), (88, 110, (180, 60, 200))):
        c.circle(x, y, 3.2, fill=colour)
        c.circle(x - 1, y - 1, 1, fill=(255, 255, 255))


def presents(c):
    o.present(c, 46, 128, 22, 16, o.RED, o.GOLD)
    o.present(c, 68, 128, 16, 12, (60, 110, 220), o.SNOW)
    o.present(c, 100, 128, 24, 14, o.GOLD, o.RED)
    o.present(c, 124, 128, 16, 18, (40, 140, 80), o.RED)


def draw(c, k, t):
    glow = (1.0, 0.4, 0.7)[k]  # the star's light swells on the first frame and calms again
    o.night_sky(c, 0, 0, W, H, seed=24, stars=40, t=t, top=(16, 10, 50), bottom=(70, 40, 110))
    rays(c, 87, 28, glow)
    o.snow_ground(c, 122, 0, W, H, 8, seed=24)
    tree(c, t)
    presents(c)
    c.glow(87, 28, 18 + 6 * glow, (255, 240, 180), 0.9)
    o.star(c, 87, 28, 12)
    # The flakes hang still: over three frames any fall would jump.
    o.snow_glitter(c, seed=24, count=36, t=0.3, box=(0, 0, W, 126))
    o.day_badge(c, 154, 22, 16, 24)
    c.text(31, 17, "Merry", 12, o.LIGHT_GOLD, face="serif-italic", stroke=1,
           stroke_fill=o.DEEP_RED)
    c.text(36, 31, "Christmas", 12, o.LIGHT_GOLD, face="serif-italic", stroke=1,
           stroke_fill=o.DEEP_RED)


SCENE = Scene("Bild24", 24, W, H, 3, draw,
              "Christmas Eve: a glowing tree with tinsel and twinkling lights under a radiant "
              "star, presents, falling snow and a greeting",
              background=(0, 0, 0), strategy="full", delays=40, local_palettes=True,
              comments=["Merry Christmas from Lumette!"])
