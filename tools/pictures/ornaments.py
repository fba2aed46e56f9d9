"""Drawing pieces that several pictures share: the day number, stars, snow, trees, candles."""

import math
import random

from canvas import mix, polar

# The festive colours of the set.
RED = (196, 30, 44)
DEEP_RED = (128, 14, 28)
GOLD = (240, 190, 64)
LIGHT_GOLD = (255, 228, 130)
DARK_GOLD = (168, 112, 24)
GREEN = (34, 120, 62)
DARK_GREEN = (16, 72, 40)
LIGHT_GREEN = (72, 160, 84)
SNOW = (250, 252, 255)
SNOW_SHADE = (206, 222, 242)
NIGHT_TOP = (10, 18, 52)
NIGHT_BOTTOM = (46, 64, 126)
WARM_LIGHT = (255, 214, 120)
FLAME_OUTER = (255, 150, 30)
FLAME_INNER = (255, 244, 180)
WOOD = (120, 72, 36)
DARK_WOOD = (74, 42, 22)
INK = (40, 24, 20)


# -- the day number -----------------------------------------------------------------------

def day_badge(c, cx, cy, r, day):
    """The day's seal, red with a golden rim like the door of an Advent calendar: the one way
    every December picture shows its day. It sits in a corner of the picture, or on the thing
    in the scene that is made to carry a label (the snow globe's base, a gift tag, a stocking)."""
    c.circle(cx, cy + r * 0.08, r, fill=(0, 0, 0, 70))
    c.circle(cx, cy, r, fill=GOLD)
    c.circle(cx, cy, r * 0.84, fill=RED)
    c.circle(cx, cy, r * 0.78, outline=mix(RED, (255, 255, 255), 0.25), width=r * 0.05)
    size = r * (1.25 if day < 10 else 1.02)
    c.text(cx, cy + r * 0.04, str(day), size, SNOW, face="serif")


# -- stars and sparkles -------------------------------------------------------------------

def star_points(cx, cy, outer, inner, points=5, rotation=-90):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        pts.append(polar(cx, cy, r, rotation + i * 180 / points))
    return pts


def star(c, cx, cy, r, fill=GOLD, highlight=LIGHT_GOLD, rotation=-90, points=5):
    c.polygon(star_points(cx, cy, r, r * 0.45, points, rotation), fill=DARK_GOLD)
    c.polygon(star_points(cx, cy, r * 0.86, r * 0.39, points, rotation), fill=fill)
    c.polygon(star_points(cx - r * 0.05, cy - r * 0.05, r * 0.45, r * 0.2, points, rotation),
              fill=highlight)


def sparkle(c, cx, cy, r, colour=SNOW):
    """A four-pointed twinkle."""
    c.polygon(star_points(cx, cy, r, r * 0.18, 4, -90), fill=colour)


def twinkle_size(t, offset):
    """How bright a twinkling light is at loop position t: 0.25 .. 1, smooth round the loop."""
    return 0.25 + 0.75 * (0.5 + 0.5 * math.cos(2 * math.pi * (t + offset)))


def night_sky(c, x0, y0, x1, y1, seed, stars=30, t=0.0, top=NIGHT_TOP, bottom=NIGHT_BOTTOM,
              clear=()):
    """A deepening blue sky with stars, some of which twinkle along the loop. No star comes
    within a sparkle's reach of the boxes in clear (where lettering goes)."""
    c.vertical_gradient(x0, y0, x1, y1, [(0, top), (1, bottom)])
    rng = random.Random(seed)
    for _ in range(stars):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y0 + (y1 - y0) * 0.8)
        r = rng.choice((0.5, 0.6, 0.8, 1.0))
        twinkle = twinkle_size(t, rng.random()) if rng.random() < 0.35 else None
        if any(bx0 - 4 < x < bx1 + 4 and by0 - 4 < y < by1 + 4 for bx0, by0, bx1, by1 in clear):
            continue
        if twinkle is not None:
            sparkle(c, x, y, 1.2 + 2.2 * twinkle,
                    mix(bottom, (255, 250, 225), 0.4 + 0.6 * twinkle))
        else:
            c.circle(x, y, r, fill=mix(top, (255, 255, 240), 0.75))


def crescent(c, cx, cy, r, colour=(250, 240, 200)):
    """A crescent moon opening to the upper right: a disc with a bite taken out of it, so the
    sky behind shows through the bite whatever its colour."""
    moon = c.layer()
    moon.circle(cx, cy, r, fill=colour)
    moon.cut_circle(cx + r * 0.5, cy - r * 0.4, r * 0.92)
    c.merge(moon)


# -- snow ---------------------------------------------------------------------------------

def snowfall(c, seed, count, t, box, sizes=(0.8, 1.8), speeds=(1, 2), drift=4.0,
             colour=SNOW):
    """Falling flakes that come back to where they started when t completes the loop: each flake
    falls a whole number of box heights per loop and sways sideways."""
    x0, y0, x1, y1 = box
    rng = random.Random(seed)
    margin = sizes[1] + 1
    span = (y1 - y0) + 2 * margin
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(0, span)
        r = rng.uniform(*sizes)
        speed = rng.choice(speeds)
        sway = rng.random()
        fy = y0 - margin + (y + t * speed * span) % span
        fx = x + drift * math.sin(2 * math.pi * (t * speed + sway))
        c.circle(fx, fy, r, fill=colour)


def snow_glitter(c, seed, count, t, box, colour=SNOW, background=None):
    """Flakes that appear, drift down a little and fade out again along the loop; seamless for
    loops of only a few frames, where steady falling would jump."""
    x0, y0, x1, y1 = box
    rng = random.Random(seed)
    for _ in range(count):
        x, y, r = rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(0.8, 1.7)
        u = (t + rng.random()) % 1.0
        strength = math.sin(math.pi * u)
        shade = colour if background is None else mix(background, colour, strength)
        c.circle(x + 2 * math.sin(6.3 * u), y + 6 * u, r * (0.5 + 0.5 * strength), fill=shade)


def snow_ground(c, y, x0, x1, bottom, bumps, seed, fill=SNOW, shade=SNOW_SHADE):
    """A snowy ground line with gentle drifts."""
    rng = random.Random(seed)
    pts = [(x0, bottom)]
    for i in range(bumps + 1):
        x = x0 + (x1 - x0) * i / bumps
        pts.append((x, y + rng.uniform(-2.5, 2.5)))
    pts.append((x1, bottom))
    c.polygon([(px, py + 2) for px, py in pts], fill=shade)
    c.polygon(pts, fill=fill)


def snowflake(c, cx, cy, r, rotation=0.0, colour=SNOW, width=None):
    """A six-armed flake with side branches."""
    w = width or max(0.8, r * 0.09)
    for arm in range(6):
        a = rotation + arm * 60
        c.line([(cx, cy), polar(cx, cy, r, a)], colour, w)
        for along, length in ((0.45, 0.32), (0.72, 0.22)):
            bx, by = polar(cx, cy, r * along, a)
            for side in (-45, 45):
                c.line([(bx, by), polar(bx, by, r * length, a + side)], colour, w * 0.8)
    c.circle(cx, cy, r * 0.14, fill=colour)


# -- trees --------------------------------------------------------------------------------

def fir_tree(c, cx, base, height, width, tiers=4, colour=GREEN, dark=DARK_GREEN, snow=False,
             trunk=WOOD):
    """A fir of stacked, slightly drooping tiers; returns the tip position."""
    tip = base - height
    c.rect(cx - width * 0.08, base - height * 0.12, cx + width * 0.08, base, fill=trunk)
    body = height * 0.9
    for i in range(tiers):
        top = tip + body * i / tiers * 0.78
        bottom = tip + body * (i + 1) / tiers
        half = width / 2 * (0.42 + 0.58 * (i + 1) / tiers)
        droop = (bottom - top) * 0.14
        outline = [(cx, top), (cx + half, bottom), (cx + half * 0.5, bottom + droop * 0.6),
                   (cx, bottom + droop), (cx - half * 0.5, bottom + droop * 0.6),
                   (cx - half, bottom)]
        c.polygon(outline, fill=dark)
        c.polygon([(cx, top + 1), (cx + half * 0.9, bottom - 1), (cx, bottom + droop * 0.6),
                   (cx - half * 0.2, bottom)], fill=colour)
        if snow:
            c.polygon([(cx - half * 0.35, top + (bottom - top) * 0.45), (cx, top + 0.5),
                       (cx + half * 0.45, top + (bottom - top) * 0.5),
                       (cx, top + (bottom - top) * 0.36)], fill=SNOW)
            c.polygon([(cx + half * 0.55, bottom - 1), (cx + half, bottom),
                       (cx + half * 0.5, bottom + droop * 0.6)], fill=SNOW)
            c.polygon([(cx - half * 0.55, bottom - 1), (cx - half, bottom),
                       (cx - half * 0.5, bottom + droop * 0.6)], fill=SNOW)
    return cx, tip


# -- candles ------------------------------------------------------------------------------

def flame(c, cx, base, size, t, seed=0, glow=True):
    """A candle flame standing on base that leans and stretches along the loop."""
    phase = 2 * math.pi * t
    lean = size * (0.22 * math.sin(phase + seed) + 0.08 * math.sin(2 * phase + 2 * seed))
    height = size * 1.6 * (1 + 0.12 * math.sin(2 * phase + 1.7 * seed))
    if glow:
        c.glow(cx, base - size * 0.7, size * 3.0, WARM_LIGHT, 0.8)

    def drop(h, w, colour, lift):
        # A teardrop: pointed tip at y = 0, round foot at y = 1; the tip sways the most.
        pts = []
        for i in range(32):
            a = 2 * math.pi * i / 32
            x = w * math.sin(a) * abs(math.sin(a / 2)) ** 1.5
            y = (1 - math.cos(a)) / 2
            pts.append((cx + x + lean * (1 - y) ** 2, base - lift - h * (1 - y)))
        c.polygon(pts, fill=colour)

    drop(height, size * 0.6, FLAME_OUTER, 0)
    drop(height * 0.62, size * 0.36, FLAME_INNER, size * 0.06)
    c.line([(cx, base + size * 0.1), (cx + lean * 0.1, base - size * 0.2)], INK,
           max(0.6, size * 0.1))


def candle(c, x, top, w, bottom, colour=RED, lit=True, t=0.0, seed=0, flame_size=None):
    """A standing candle from top to bottom with a flame above it."""
    shade = mix(colour, (0, 0, 0), 0.3)
    light = mix(colour, (255, 255, 255), 0.35)
    c.rect(x - w / 2, top, x + w / 2, bottom, fill=shade, radius=w * 0.15)
    c.rect(x - w / 2, top, x + w * 0.3, bottom, fill=colour, radius=w * 0.15)
    c.rect(x - w * 0.32, top + w * 0.25, x - w * 0.12, bottom - w * 0.3, fill=light,
           radius=w * 0.1)
    c.ellipse(x, top + w * 0.06, w / 2, w * 0.16, fill=light)
    if lit:
        flame(c, x, top - w * 0.05, flame_size or w * 0.75, t, seed)
    else:
        c.line([(x, top), (x, top - w * 0.3)], INK, max(0.7, w * 0.08))


def present(c, x0, bottom, w, h, paper, ribbon):
    """A wrapped box standing on bottom, tied with a ribbon and a small bow."""
    cx, top = x0 + w / 2, bottom - h
    c.rect(x0, top, x0 + w, bottom, fill=paper)
    c.rect(cx - w * 0.08, top, cx + w * 0.08, bottom, fill=ribbon)
    c.rect(x0, bottom - h * 0.58, x0 + w, bottom - h * 0.58 + h * 0.15, fill=ribbon)
    c.ellipse(cx - w * 0.14, top - 1.5, w * 0.14, 2.2, fill=ribbon)
    c.ellipse(cx + w * 0.14, top - 1.5, w * 0.14, 2.2, fill=ribbon)


def holly(c, cx, cy, size, rotation=0):
    """Two holly leaves and three berries."""
    for side in (-1, 1):
        a = rotation + (200 if side < 0 else -20)
        tip = polar(cx, cy, size, a)
        mid = polar(cx, cy, size * 0.55, a)
        nx, ny = math.cos(math.radians(a + 90)), math.sin(math.radians(a + 90))
        w = size * 0.32
        pts = [(cx, cy)]
        for i, f in enumerate((0.2, 0.4, 0.6, 0.8)):
            px, py = polar(cx, cy, size * f, a)
            k = w if i % 2 == 0 else w * 0.7
            pts.append((px + nx * k, py + ny * k))
        pts.append(tip)
        for f in (0.8, 0.6, 0.4, 0.2):
            px, py = polar(cx, cy, size * f, a)
            k = w if f in (0.2, 0.6) else w * 0.7
            pts.append((px - nx * k, py - ny * k))
        c.polygon(pts, fill=DARK_GREEN)
        c.line([(cx, cy), mid, tip], LIGHT_GREEN, max(0.5, size * 0.06))
    for dx, dy in ((-0.16, -0.1), (0.16, -0.1), (0, 0.14)):
        bx, by = cx + dx * size, cy + dy * size
        c.circle(bx, by, size * 0.17, fill=(170, 16, 30))
        c.circle(bx - size * 0.05, by - size * 0.05, size * 0.06, fill=(255, 140, 140))
