"""14 December: the nutcracker soldier snaps his jaw."""

import ornaments as o
from canvas import mix
from scene import Scene

JACKET = (190, 24, 40)
TROUSERS = (30, 60, 140)
BLACK = (28, 26, 32)
SKIN = (246, 204, 170)


def figure(c, jaw):
    # boots and legs
    for x in (44, 66):
        c.rect(x - 8, 126, x + 8, 152, fill=TROUSERS)
        c.rect(x - 9, 144, x + 10, 160, fill=BLACK, radius=3)
        c.line([(x - 6, 128), (x - 6, 144)], o.GOLD, 1.2)
    c.rect(30, 162, 82, 168, fill=(90, 60, 40), radius=2)  # stand
    # jacket with buttons, belt and epaulettes
    c.rect(30, 82, 82, 130, fill=JACKET, radius=5)
    c.rect(34, 84, 40, 128, fill=mix(JACKET, (255, 255, 255), 0.15))
    c.rect(30, 116, 82, 122, fill=BLACK)
    c.rect(52, 116, 60, 122, fill=o.GOLD)
    for y in (90, 100, 110):
        c.circle(56, y, 1.8, fill=o.GOLD)
    for x in (30, 82):
        c.ellipse(x, 84, 8, 4, fill=o.GOLD)
    # arms, the right one holding a sabre
    c.rect(20, 86, 30, 118, fill=JACKET, radius=4)
    c.rect(82, 86, 92, 118, fill=JACKET, radius=4)
    c.circle(25, 120, 4.5, fill=SKIN)
    c.circle(87, 120, 4.5, fill=SKIN)
    c.line([(87, 118), (98, 70)], (200, 205, 215), 2.2)
    c.line([(83, 120), (92, 122)], o.GOLD, 2)
    # head: face, beard and the jaw that opens
    c.rect(38, 44, 74, 80, fill=SKIN, radius=6)
    c.rect(40, 66 + jaw, 72, 84 + jaw, fill=o.SNOW, radius=5)  # beard on the jaw
    c.rect(48, 66, 64, 68 + jaw, fill=(90, 20, 30))  # open mouth
    c.rect(48, 66 + jaw, 64, 70 + jaw, fill=o.SNOW)  # the teeth, below and above
    if jaw:
        c.rect(49, 67, 63, 69.5, fill=o.SNOW)
    c.polygon([(42, 64), (56, 60), (70, 64), (64, 68), (56, 65), (48, 68)], fill=o.SNOW)
    c.circle(56, 58, 3, fill=(230, 150, 130))  # nose
    for x in (48, 64):
        c.circle(x, 52, 2.2, fill=BLACK)
        c.circle(x + 0.6, 51.4, 0.6, fill=(255, 255, 255))
        c.line([(x - 3, 47), (x + 3, 47)], BLACK, 1)
    c.circle(44, 58, 2.5, fill=(240, 150, 150))
    c.circle(68, 58, 2.5, fill=(240, 150, 150))
    # tall hat with a plume
    c.rect(34, 12, 78, 46, fill=BLACK, radius=4)
    c.rect(34, 38, 78, 46, fill=o.GOLD)
    o.star(c, 56, 26, 7)
    c.ellipse(72, 10, 6, 10, fill=o.SNOW)
    c.ellipse(72, 8, 3, 6, fill=(255, 120, 130))


def draw(c, k, t):
    figure(c, 0 if k == 0 else 7)  # a long rest with the jaw shut, then a quick snap
    o.day_badge(c, 95, 150, 14, 14)


SCENE = Scene("Bild14", 14, 112, 170, 2, draw,
              "a nutcracker soldier with tall hat, white beard and sabre, snapping his jaw",
              strategy="overlay", delays=[110, 35])
