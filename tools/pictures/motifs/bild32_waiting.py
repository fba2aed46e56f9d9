"""Before December: the waiting picture asks the viewer to come back on the first."""

import ornaments as o
from scene import Scene

W, H = 367, 119
# Where the two lines of lettering stand, kept free of stars.
LETTERING = [(18, 24, 350, 54), (40, 61, 328, 77)]


def draw(c, k, t):
    o.night_sky(c, 0, 0, W, H, seed=32, stars=60, top=(12, 20, 60), bottom=(60, 80, 140),
                clear=LETTERING)
    o.crescent(c, 352, 13, 9)
    o.snow_ground(c, 100, 0, W, H, 16, seed=32)
    for x, h in ((18, 54), (40, 40), (60, 28), (312, 30), (334, 48), (354, 36)):
        o.fir_tree(c, x, 104, h, h * 0.62, tiers=4, snow=True)
    c.text(184, 38, "See you on 1 December!", 24, o.LIGHT_GOLD, face="serif", stroke=1.4,
           stroke_fill=o.DEEP_RED)
    c.text(184, 69, "Every day of December brings a new picture.", 11, o.SNOW)
    o.star(c, 30, 12, 7)
    o.star(c, 300, 13, 5)
    for i, x in enumerate(range(104, 268, 24)):  # a row of little closed calendar doors
        c.rect(x, 84, x + 18, 100, fill=o.RED if i % 2 else o.DARK_GREEN, radius=2)
        c.rect(x, 84, x + 18, 100, outline=o.GOLD, width=1, radius=2)
        c.circle(x + 14, 92, 1.2, fill=o.GOLD)


SCENE = Scene("Bild32", None, W, H, 1, draw,
              "the waiting picture: a snowy night with firs, a row of closed doors and "
              "\"See you on 1 December!\"",
              background=(0, 0, 0), strategy="full", version="87a")
