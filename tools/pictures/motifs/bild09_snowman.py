"""9 December: a snowman with top hat, scarf and broom."""

import math

import ornaments as o
from scene import Scene

SCARF = (200, 30, 40)
STRIPE = (255, 220, 90)


def body(c):
    c.ellipse(78, 190, 62, 9, fill=o.SNOW_SHADE)
    for cx, cy, r in ((78, 156, 38), (78, 104, 28), (78, 64, 21)):
        c.circle(cx, cy, r, fill=o.SNOW_SHADE)
        c.circle(cx - r * 0.1, cy - r * 0.08, r * 0.9, fill=o.SNOW)
    for y in (96, 110, 140, 158):
        c.circle(78, y, 2.6, fill=(40, 40, 50))
    c.line([(56, 100), (24, 80), (16, 70)], o.DARK_WOOD, 2.4)  # arms
    c.line([(24, 80), (18, 84)], o.DARK_WOOD, 1.6)
    c.line([(100, 100), (126, 120)], o.DARK_WOOD, 2.4)
    # broom
    c.line([(126, 60), (126, 188)], o.WOOD, 3)
    c.polygon([(118, 44), (134, 44), (138, 66), (114, 66)], fill=(200, 160, 70))
    for x in range(116, 138, 3):
        c.line([(x, 48), (x + (x - 126) * 0.12, 66)], (160, 120, 40), 0.8)
    c.rect(116, 62, 136, 66, fill=o.RED)


def face(c):
    for x in (71, 85):
        c.circle(x, 59, 2.4, fill=(30, 30, 40))
    c.polygon([(78, 64), (96, 68), (78, 69)], fill=(240, 120, 30))
    for i in range(5):
        a = math.radians(30 + i * 30)
        c.circle(78 + 10 * math.cos(a), 68 + 5 * math.sin(a), 1.1, fill=(30, 30, 40))
    c.rect(58, 42, 98, 46, fill=(24, 24, 30), radius=2)  # top hat
    c.rect(64, 14, 92, 44, fill=(24, 24, 30), radius=2)
    c.rect(64, 36, 92, 41, fill=o.RED)
    o.holly(c, 86, 36, 6)


def scarf(c, t):
    wave = math.sin(2 * math.pi * t)
    c.rect(56, 80, 100, 90, fill=SCARF, radius=4)
    for x in range(60, 100, 8):
        c.rect(x, 80, x + 3, 90, fill=STRIPE)
    tip_x = 104 + 7 * wave
    pts = [(90, 86), (98, 86), (tip_x + 6, 120 + 3 * wave), (tip_x - 3, 122 + 3 * wave)]
    c.polygon(pts, fill=SCARF)
    c.polygon([(tip_x - 3, 122 + 3 * wave), (tip_x + 6, 120 + 3 * wave),
               (tip_x + 6.5, 124 + 3 * wave), (tip_x - 2.5, 126 + 3 * wave)], fill=STRIPE)


def draw(c, k, t):
    body(c)
    scarf(c, t)
    face(c)
    o.snow_glitter(c, seed=9, count=22, t=t, box=(4, 4, 152, 184))
    o.day_badge(c, 24, 24, 16, 9)


SCENE = Scene("Bild9", 9, 156, 200, 3, draw,
              "a snowman with top hat, carrot nose, broom and a striped scarf that flutters "
              "in the falling snow",
              strategy="cutout", delays=25)
