"""27 December: the Christmas pyramid turns in the warmth of its candles."""

import math

import ornaments as o
from canvas import mix, polar
from scene import Scene

W, H = 229, 300
CX = 114
TIERS = [(236, 70), (170, 56), (106, 42)]  # platform height and radius
FIGURES = 6  # per tier, so that a sixth of a turn brings back the same picture
# The loop turns the tiers by that sixth in small steps, so that the figures glide rather than
# jump: under 4 degrees a frame.
FRAMES = 16


def figure(c, x, y, kind, scale):
    if kind == 0:  # a little tree
        o.fir_tree(c, x, y, 26 * scale, 18 * scale, tiers=3)
    elif kind == 1:  # an angel
        c.polygon([(x, y - 24 * scale), (x + 8 * scale, y), (x - 8 * scale, y)], fill=o.SNOW)
        c.circle(x, y - 24 * scale, 4 * scale, fill=(250, 214, 186))
        c.ellipse(x, y - 29 * scale, 5 * scale, 1.6 * scale, outline=o.GOLD, width=1)
        c.ellipse(x - 6 * scale, y - 16 * scale, 4 * scale, 7 * scale, fill=o.LIGHT_GOLD)
        c.ellipse(x + 6 * scale, y - 16 * scale, 4 * scale, 7 * scale, fill=o.LIGHT_GOLD)
    else:  # a sheep
        c.ellipse(x, y - 8 * scale, 10 * scale, 7 * scale, fill=o.SNOW)
        c.circle(x - 9 * scale, y - 10 * scale, 3.6 * scale, fill=(60, 50, 50))
        c.line([(x - 5 * scale, y - 3 * scale), (x - 5 * scale, y)], (60, 50, 50), 1.4)
        c.line([(x + 5 * scale, y - 3 * scale), (x + 5 * scale, y)], (60, 50, 50), 1.4)


def tier(c, y, radius, turn, level):
    """One platform with its figures; those behind the spindle are drawn first and darker."""
    c.ellipse(CX, y, radius + 2, 7, fill=o.DARK_WOOD)
    c.ellipse(CX, y - 2, radius, 6, fill=o.WOOD)
    placed = []
    for i in range(FIGURES):
        a = math.radians(turn + i * 360 / FIGURES)
        placed.append((math.sin(a), radius * 0.8 * math.cos(a), (i + level) % 3))
    for depth, dx, kind in sorted(placed):
        scale = 0.85 + 0.15 * depth
        figure(c, CX + dx, y - 3 + depth * 3, kind, scale * (1.0 if level == 0 else 0.85))
        if depth < 0:
            c.rect(CX - 2.5, y - 40, CX + 2.5, y, fill=(150, 100, 50))  # spindle in front


def vane(c, turn):
    y = 40
    c.rect(CX - 2, y, CX + 2, 240, fill=(150, 100, 50))
    for i in range(8):
        a = turn + i * 45
        tip = polar(CX, y, 44, a)
        c.polygon([polar(CX, y, 4, a - 8), tip, polar(tip[0], tip[1], 10, a + 100)],
                  fill=mix(o.WOOD, o.GOLD, 0.5 + 0.5 * math.cos(math.radians(a))))
    c.circle(CX, y, 5, fill=o.GOLD)


def draw(c, k, t):
    turn = t * 360 / FIGURES
    c.vertical_gradient(0, 0, W, H, [(0, (40, 30, 50)), (1, (70, 40, 50))])
    c.glow(CX, 180, 110, (255, 200, 120), 0.4)
    c.rect(0, 264, W, 300, fill=(110, 64, 34))
    c.rect(0, 262, W, 266, fill=(150, 94, 52))
    vane(c, turn * 3)  # half a turn round the loop: four blades' spacing, so the loop closes
    for level, (y, radius) in enumerate(TIERS):
        tier(c, y, radius, turn * (1 if level % 2 == 0 else -1), level)
    c.ellipse(CX, 252, 96, 12, fill=o.DARK_WOOD)  # base with four candles
    c.ellipse(CX, 249, 94, 11, fill=o.WOOD)
    for x in (40, 188):
        c.line([(x, 248), (CX - 4 if x < CX else CX + 4, 44)], (150, 100, 50), 2.5)
    for i, x in enumerate((34, 82, 146, 194)):
        o.candle(c, x, 222, 9, 250, colour=o.SNOW, t=t, seed=i, flame_size=6)
    o.day_badge(c, 200, 28, 20, 27)


SCENE = Scene("Bild27", 27, W, H, FRAMES, draw,
              "a wooden Christmas pyramid: candles warm the vane, and trees, angels and sheep "
              "ride round on three tiers",
              background=(0, 0, 0), delays=8)
