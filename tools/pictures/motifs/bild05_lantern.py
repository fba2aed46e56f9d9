"""5 December: a street lantern glowing in the snowfall."""

import ornaments as o
from scene import Scene


def lantern(c):
    c.glow(38, 40, 40, o.WARM_LIGHT, 0.55)
    c.rect(36, 56, 40, 122, fill=(30, 30, 40))  # post
    c.rect(32, 118, 44, 126, fill=(30, 30, 40), radius=1)
    c.polygon([(29, 30), (47, 30), (44, 54), (32, 54)], fill=(30, 30, 40))  # lamp
    c.polygon([(31.5, 32), (44.5, 32), (42.2, 52), (33.8, 52)], fill=(255, 226, 140))
    c.polygon([(33, 34), (37, 34), (36, 50), (34.6, 50)], fill=(255, 248, 210))
    c.line([(38, 32), (38, 52)], (30, 30, 40), 1)
    c.polygon([(26, 31), (38, 20), (50, 31)], fill=(30, 30, 40))  # roof and finial
    c.polygon([(27, 30), (38, 21.5), (49, 30), (44, 28), (38, 24), (32, 28)], fill=o.SNOW)
    c.circle(38, 18.5, 2, fill=(30, 30, 40))
    c.rect(31, 54, 45, 57, fill=(30, 30, 40))


def draw(c, k, t):
    o.night_sky(c, 0, 0, 76, 139, seed=5, stars=18, top=(8, 14, 44), bottom=(40, 56, 110))
    lantern(c)
    o.snow_ground(c, 124, 0, 76, 139, 4, seed=5)
    o.snowfall(c, seed=5, count=40, t=t, box=(0, 0, 76, 139), sizes=(0.7, 1.7), speeds=(1,),
               drift=3)
    o.day_badge(c, 14, 14, 11, 5)


SCENE = Scene("Bild5", 5, 76, 139, 19, draw,
              "an old street lantern glowing on a winter night while snow falls",
              background=(0, 0, 0), delays=9)
