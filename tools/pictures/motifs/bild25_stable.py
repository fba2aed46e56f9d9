"""25 December: the star of Bethlehem shines on the stable, where the child lies in the crib."""

import ornaments as o
from canvas import mix, polar
from scene import Scene

W, H = 180, 100
STAR = (132, 17)
SKY_TOP, SKY_BOTTOM = (14, 20, 66), (96, 74, 138)
LAMP = (255, 214, 130)  # the warm light inside the stable
THATCH, THATCH_DARK = (222, 178, 86), (150, 104, 44)
BEAM, POST = (150, 94, 50), (104, 62, 32)
ROBE_BLUE, ROBE_BROWN = (56, 104, 200), (150, 92, 52)
SKIN = (244, 200, 160)
FROND, FROND_LIGHT = (44, 140, 80), (110, 190, 110)


def hills(c):
    """Far hills with the little town of Bethlehem, then the ground the stable stands on."""
    c.polygon([(0, 70), (24, 62), (50, 66), (70, 60), (180, 70), (180, 100), (0, 100)],
              fill=(74, 62, 118))
    for x, y, w, h in ((36, 60, 6, 6), (42, 57, 6, 9), (48, 60, 7, 6)):
        c.rect(x, y, x + w, y + h, fill=(132, 112, 160))
        c.rect(x + w / 2 - 0.8, y + 2, x + w / 2 + 0.8, y + 4, fill=LAMP)
    c.ellipse(45, 57, 3, 2.6, fill=(132, 112, 160))  # a dome
    c.polygon([(0, 84), (40, 78), (96, 82), (150, 77), (180, 80), (180, 100), (0, 100)],
              fill=(150, 118, 112))
    c.polygon([(0, 86), (40, 80), (96, 84), (150, 79), (180, 82), (180, 100), (0, 100)],
              fill=(124, 94, 96))


def palm(c, x, base, height, lean):
    top = (x + lean, base - height)
    for i in range(6):  # a ringed trunk, bending towards the crown
        f0, f1 = i / 6, (i + 1) / 6
        p0 = (x + lean * f0 * f0, base - height * f0)
        p1 = (x + lean * f1 * f1, base - height * f1)
        c.line([p0, p1], (128, 86, 50) if i % 2 else (168, 116, 66), 2.6 - f0)
    for a, length in ((190, 13), (215, 15), (250, 12), (290, 12), (325, 15), (350, 13),
                      (150, 9), (30, 9)):
        tip = polar(*top, length, a)
        mid = polar(*top, length * 0.55, a - 8)
        c.line([top, mid, (tip[0], tip[1] + length * 0.25)], FROND, 2.4)
        c.line([top, mid], FROND_LIGHT, 0.8)
    c.circle(top[0] + 1, top[1] + 1.5, 1.4, fill=(110, 70, 40))  # dates


def sheep(c, x, y, facing=1):
    c.line([(x - 3, y + 3), (x - 3, y + 6)], (60, 50, 50), 1.2)
    c.line([(x + 3, y + 3), (x + 3, y + 6)], (60, 50, 50), 1.2)
    for dx, dy in ((-3, 0), (0, -1.5), (3, 0), (0, 1.5), (-1.5, 0), (1.5, 0)):
        c.circle(x + dx, y + dy, 3, fill=(250, 246, 236))
    c.ellipse(x + facing * 6.5, y - 1, 2.6, 2, fill=(70, 56, 56))


def stable(c):
    # the lit inside, then the wooden frame and the thatch
    c.rect(72, 50, 134, 84, fill=mix(LAMP, (255, 255, 255), 0.2))
    c.glow(103, 70, 34, LAMP, 0.7)
    c.rect(72, 50, 80, 84, fill=mix(LAMP, POST, 0.35))  # side walls in shade
    c.rect(126, 50, 134, 84, fill=mix(LAMP, POST, 0.35))
    for y in (56, 64, 72):
        c.line([(72, y), (80, y - 1)], mix(LAMP, POST, 0.6), 0.8)
        c.line([(126, y - 1), (134, y)], mix(LAMP, POST, 0.6), 0.8)
    for x in (70, 132):
        c.rect(x, 46, x + 4, 86, fill=POST)
        c.rect(x, 46, x + 1.4, 86, fill=BEAM)
    c.rect(66, 46, 140, 50, fill=BEAM)
    c.polygon([(58, 50), (103, 24), (148, 50), (142, 52), (103, 30), (64, 52)], fill=THATCH_DARK)
    c.polygon([(60, 48), (103, 22), (146, 48), (140, 49), (103, 28), (66, 49)], fill=THATCH)
    for i in range(9):  # straws along the eaves
        x = 64 + i * 9.5
        c.line([(x, 48 + (1 if i % 2 else 0)), (x + 2, 52)], THATCH, 1)
    c.line([(103, 22), (103, 28)], THATCH_DARK, 1)
    c.line([(66, 50), (66, 53)], o.INK, 0.6)  # a lantern hung from the beam
    c.glow(66, 56, 9, (255, 230, 160), 0.8)
    c.rect(64.6, 53, 67.4, 58, fill=(255, 238, 180), outline=o.DARK_WOOD, width=0.6)


def ox_and_donkey(c):
    c.ellipse(86, 63, 6, 4.5, fill=(140, 134, 140))  # the donkey, looking in from the left
    c.ellipse(82, 66, 3, 2.4, fill=(190, 184, 190))
    c.polygon([(87, 59), (85, 51), (89, 58)], fill=(120, 114, 120))
    c.polygon([(90, 60), (91, 52), (92, 60)], fill=(120, 114, 120))
    c.circle(87, 62, 0.8, fill=(30, 24, 24))
    c.ellipse(106, 62, 5.5, 4.5, fill=(150, 96, 56))  # the ox, behind the crib
    c.ellipse(106, 66, 3.2, 2.4, fill=(196, 150, 120))
    c.line([(102, 59), (99, 57), (99, 54)], (240, 230, 210), 1.2)
    c.line([(110, 59), (113, 57), (113, 54)], (240, 230, 210), 1.2)
    c.circle(104, 61, 0.8, fill=(30, 24, 24))
    c.circle(108, 61, 0.8, fill=(30, 24, 24))


def holy_family(c, halo):
    # Mary kneels on the left in blue
    c.polygon([(88, 84), (90, 70), (95, 66), (100, 70), (101, 84)], fill=ROBE_BLUE)
    c.circle(95, 64, 3.4, fill=SKIN)
    c.polygon([(91, 66), (92, 60), (95, 59), (98, 60), (99, 66), (97, 62), (93, 62)],
              fill=mix(ROBE_BLUE, (255, 255, 255), 0.3))
    c.circle(95, 63, 5.5 * halo, outline=mix(o.LIGHT_GOLD, LAMP, 0.3), width=0.8)
    # Joseph stands on the right with his staff
    c.line([(124, 86), (122, 56)], (110, 70, 40), 1.3)
    c.polygon([(110, 86), (111, 66), (116, 61), (121, 66), (122, 86)], fill=ROBE_BROWN)
    c.circle(116, 59, 3.4, fill=SKIN)
    c.ellipse(116, 62, 2.6, 2, fill=(230, 226, 214))  # beard
    c.polygon([(112, 60), (113, 55), (116, 54), (119, 55), (120, 60), (118, 57), (114, 57)],
              fill=mix(ROBE_BROWN, (0, 0, 0), 0.2))
    c.circle(121.5, 70, 1.6, fill=SKIN)  # his hand on the staff


def crib(c, halo):
    c.glow(105, 74, 12 * halo, (255, 250, 210), 0.9)
    c.line([(98, 86), (110, 76)], BEAM, 1.4)  # crossed legs
    c.line([(112, 86), (100, 76)], BEAM, 1.4)
    c.polygon([(97, 76), (113, 76), (111, 81), (99, 81)], fill=POST)
    for x in range(98, 113, 2):  # hay over the rim
        c.line([(x, 77), (x + 1, 74.5)], (250, 214, 100), 0.9)
    c.ellipse(105, 74.5, 4.5, 2.2, fill=(252, 250, 244))  # the child, swaddled
    c.circle(102, 73.8, 1.6, fill=SKIN)


def star_of_bethlehem(c, size):
    rays = c.layer()
    for i in range(8):
        a = -90 + i * 45
        length = (30 if i % 2 == 0 else 16) * size
        rays.polygon([polar(*STAR, 3, a - 14), polar(*STAR, length, a),
                      polar(*STAR, 3, a + 14)], fill=(255, 240, 190))
    c.merge(rays, opacity=0.55, blur=0.8)
    c.glow(*STAR, 16 * size, (255, 236, 170), 0.75)
    o.sparkle(c, *STAR, 12 * size, (255, 250, 220))
    o.sparkle(c, *STAR, 6 * size, (255, 255, 255))
    c.circle(*STAR, 2.2, fill=(255, 255, 255))


def light_from_the_star(c):
    beam = c.layer()
    beam.polygon([(STAR[0] - 1.5, STAR[1] + 4), (STAR[0] + 1.5, STAR[1] + 4), (110, 22),
                  (96, 22)], fill=(255, 236, 170))
    c.merge(beam, opacity=0.35, blur=1.5)


def draw(c, k, t):
    o.night_sky(c, 0, 0, W, H, seed=25, stars=46, top=SKY_TOP, bottom=SKY_BOTTOM)
    hills(c)
    light_from_the_star(c)
    palm(c, 14, 88, 30, 5)
    palm(c, 28, 87, 20, -3)
    palm(c, 164, 86, 32, -6)
    stable(c)
    ox_and_donkey(c)
    halo = (1.0, 1.2, 1.1)[k]
    holy_family(c, halo)
    crib(c, halo)
    sheep(c, 52, 86)
    sheep(c, 62, 89, facing=-1)
    sheep(c, 152, 88, facing=-1)
    star_of_bethlehem(c, (1.0, 1.25, 1.12)[k])
    o.day_badge(c, 22, 22, 15, 25)


SCENE = Scene("Bild25", 25, W, H, 3, draw,
              "Christmas Day: the bright star of Bethlehem beams down on the stable and its crib",
              background=(0, 0, 0), strategy="overlay", delays=[40, 20, 20])
