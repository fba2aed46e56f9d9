"""25 December: under the star of Bethlehem, Mary and Joseph keep watch by the child in the crib.

At 180 x 100 the scene holds only what must be seen: three large figures with dark outlines in
the warm light of an open stable, and the star above it, whose rays turn slowly and whose light
swells and calms round the loop."""

import math

import ornaments as o
from canvas import mix, polar
from scene import Scene

W, H = 180, 100
FRAMES = 8
STAR = (140, 15)
SKY_TOP, SKY_BOTTOM = (12, 18, 62), (70, 62, 128)
LAMP = (255, 218, 140)
THATCH, THATCH_DARK = (222, 178, 86), (140, 96, 40)
POST = (104, 62, 32)
MARY_BLUE, MARY_VEIL = (46, 96, 200), (226, 236, 252)
JOSEPH_BROWN, JOSEPH_CLOAK = (150, 92, 52), (96, 120, 64)
SKIN = (246, 204, 166)
HAY = (250, 210, 96)
LINE = 0.9  # the outline that keeps each figure apart from the light behind it


def ground(c):
    c.polygon([(0, 76), (40, 70), (90, 74), (140, 69), (180, 73), (180, 100), (0, 100)],
              fill=(82, 66, 116))
    c.rect(0, 88, 180, 100, fill=(118, 86, 80))
    c.polygon([(0, 89), (60, 86), (120, 88), (180, 85), (180, 100), (0, 100)],
              fill=(140, 104, 90))


def stable(c):
    c.rect(58, 40, 152, 90, fill=mix(LAMP, (255, 255, 255), 0.15))
    c.glow(105, 72, 40, LAMP, 0.6)
    for x in (56, 148):
        c.rect(x, 36, x + 5, 92, fill=POST, outline=o.INK, width=0.7)
    c.polygon([(46, 40), (105, 10), (164, 40), (158, 43), (105, 17), (52, 43)],
              fill=THATCH, outline=THATCH_DARK, width=1.2)
    for i in range(11):
        x = 52 + i * 10.6
        c.line([(x, 41), (x + 2, 45)], THATCH, 1.1)


def mary(c):
    """Kneeling at the left of the crib, her veil over a blue robe, hands together."""
    c.polygon([(66, 90), (70, 66), (78, 56), (86, 60), (92, 74), (94, 90)],
              fill=MARY_BLUE, outline=o.INK, width=LINE)
    c.polygon([(72, 62), (74, 48), (80, 43), (87, 46), (89, 56), (86, 62), (78, 58)],
              fill=MARY_VEIL, outline=o.INK, width=LINE)
    c.circle(81, 51, 4.6, fill=SKIN, outline=o.INK, width=LINE)
    c.circle(83, 51, 0.7, fill=o.INK)  # looking at the child
    c.ellipse(90, 66, 2.6, 2.2, fill=SKIN, outline=o.INK, width=0.7)  # folded hands


def joseph(c):
    """Standing at the right with his staff, a cloak over his brown robe, a grey beard."""
    c.line([(138, 91), (134, 40)], POST, 2.0)
    c.polygon([(114, 91), (116, 58), (123, 48), (131, 52), (134, 91)],
              fill=JOSEPH_BROWN, outline=o.INK, width=LINE)
    c.polygon([(116, 60), (120, 50), (126, 48), (122, 70), (117, 91), (114, 91)],
              fill=JOSEPH_CLOAK, outline=o.INK, width=LINE)
    c.circle(124, 43, 4.8, fill=SKIN, outline=o.INK, width=LINE)
    c.ellipse(123, 47.5, 3.4, 2.8, fill=(214, 210, 200), outline=o.INK, width=0.6)
    c.polygon([(119, 42), (120, 37), (124, 36), (129, 38), (129, 42), (124, 39.5)],
              fill=mix(JOSEPH_BROWN, (0, 0, 0), 0.25))
    c.circle(121.5, 42.5, 0.7, fill=o.INK)
    c.circle(134.5, 62, 2.2, fill=SKIN, outline=o.INK, width=0.7)  # his hand on the staff


def crib(c, light):
    c.glow(105, 72, 14 + 5 * light, (255, 250, 214), 0.8 + 0.2 * light)
    c.line([(94, 91), (112, 76)], POST, 2.2)  # crossed legs
    c.line([(116, 91), (98, 76)], POST, 2.2)
    c.polygon([(92, 74), (118, 74), (115, 83), (95, 83)], fill=mix(POST, (150, 94, 50), 0.5),
              outline=o.INK, width=LINE)
    for x in range(94, 117, 2):  # hay over the rim
        c.line([(x, 75), (x + 1.2, 71.5)], HAY, 1.0)
    c.ellipse(106, 71, 7.5, 3.6, fill=(252, 250, 244), outline=o.INK, width=0.8)  # swaddled
    c.circle(100, 70, 3.0, fill=SKIN, outline=o.INK, width=0.8)
    c.circle(100, 70, 6 + light, outline=mix(o.LIGHT_GOLD, LAMP, 0.3), width=0.8)  # halo


def star_of_bethlehem(c, t, light):
    turn = 45 * t  # eight rays turn by one ray's spacing round the loop: the loop closes
    rays = c.layer()
    for i in range(8):
        a = -90 + i * 45 + turn
        length = (28 if i % 2 == 0 else 15) * (1 + 0.15 * light)
        rays.polygon([polar(*STAR, 2.6, a - 14), polar(*STAR, length, a),
                      polar(*STAR, 2.6, a + 14)], fill=(255, 240, 190))
    c.merge(rays, opacity=0.85, blur=0.5)
    c.glow(*STAR, 12 + 4 * light, (255, 236, 170), 0.8)
    o.sparkle(c, *STAR, 9, (255, 255, 240))
    c.circle(*STAR, 2.4, fill=(255, 255, 255))
    beam = c.layer()  # its light falls on the stable
    beam.polygon([(STAR[0] - 2, STAR[1] + 5), (STAR[0] + 2, STAR[1] + 5), (112, 16), (100, 18)],
                 fill=(255, 236, 170))
    c.merge(beam, opacity=0.2 + 0.1 * light, blur=1.5)


def draw(c, k, t):
    light = 0.5 - 0.5 * math.cos(2 * math.pi * t)  # swells and calms once round the loop
    o.night_sky(c, 0, 0, W, H, seed=25, stars=34, t=t, top=SKY_TOP, bottom=SKY_BOTTOM)
    ground(c)
    stable(c)
    crib(c, light)
    mary(c)
    joseph(c)
    star_of_bethlehem(c, t, light)
    o.day_badge(c, 22, 22, 15, 25)


SCENE = Scene("Bild25", 25, W, H, FRAMES, draw,
              "Christmas Day: Mary and Joseph by the child in the crib, the star of Bethlehem "
              "turning its rays above the stable",
              background=(0, 0, 0), strategy="overlay", delays=12)
