"""26 December: a snowy owl on a branch blinks at the moon."""

import ornaments as o
from scene import Scene

W, H = 221, 164
FEATHER = (236, 232, 226)
FEATHER_SHADE = (196, 190, 186)


def branch(c):
    c.line([(0, 128), (90, 122), (221, 132)], (70, 44, 30), 7)
    c.line([(150, 127), (190, 108), (210, 100)], (70, 44, 30), 4)
    c.line([(0, 124), (90, 118), (221, 128)], o.SNOW, 2.5)
    for x in (30, 60, 180):
        o.holly(c, x, 124, 9, rotation=10)


def owl(c, blink, t):
    c.ellipse(104, 96, 28, 34, fill=FEATHER_SHADE)
    c.ellipse(102, 94, 26, 32, fill=FEATHER)
    for row in range(3):  # speckles
        for i in range(4):
            c.arc(90 + i * 8 + row * 3, 96 + row * 9, 3, 2, 20, 160, (160, 150, 150), 1)
    c.circle(104, 62, 22, fill=FEATHER_SHADE)
    c.circle(103, 61, 21, fill=FEATHER)
    for x in (94, 112):
        c.polygon([(x - 4, 44), (x + (-6 if x < 100 else 6), 34), (x + 4, 44)], fill=FEATHER_SHADE)
        c.circle(x, 60, 8, fill=(255, 255, 255))
        c.circle(x, 60, 8, outline=(200, 190, 180), width=1)
        if blink:
            c.arc(x, 59, 6, 4, 20, 160, (90, 70, 60), 1.6)
        else:
            c.circle(x, 60, 5.5, fill=(250, 190, 40))
            c.circle(x, 60, 3.2, fill=(20, 16, 16))
            c.circle(x - 1.4, 58.6, 1.2, fill=(255, 255, 255))
    c.polygon([(100, 66), (106, 66), (103, 73)], fill=(90, 70, 60))
    for x in (94, 112):  # feet
        c.ellipse(x, 124, 6, 3, fill=(90, 70, 60))
    c.rect(84, 36, 122, 42, fill=o.RED, radius=3)  # a knitted hat's brim
    c.polygon([(86, 38), (104, 14), (120, 38)], fill=o.RED)
    c.circle(104, 14, 4.5, fill=o.SNOW)


def draw(c, k, t):
    o.night_sky(c, 0, 0, W, H, seed=26, stars=40, t=t, top=(14, 24, 64), bottom=(70, 90, 150))
    c.glow(170, 44, 44, (230, 240, 255), 0.5)
    c.circle(170, 44, 20, fill=(246, 244, 228))
    branch(c)
    owl(c, k == 5, t)
    o.snow_glitter(c, seed=26, count=44, t=t, box=(0, 0, W, H), background=(40, 60, 110))
    o.day_badge(c, 28, 28, 18, 26)


SCENE = Scene("Bild26", 26, W, H, 6, draw,
              "a snowy owl in a red bobble hat on a holly branch, blinking at the moon",
              background=(0, 0, 0), delays=[40, 16, 16, 16, 16, 14])
