"""1 December: the first candle is lit. Its flame leans and stretches, its warm light breathes,
a drop of wax runs down its side into the holder, and sparks of light drift up past it."""

import math
import random

import ornaments as o
from canvas import mix
from scene import Scene

FRAMES = 12
WAX = (230, 70, 80)


def wax_drop(c, t):
    """A drop swells at the rim, runs down the candle and merges into the pool in the holder,
    once round the loop; the next one swells as it goes."""
    top, bottom = 56, 96
    u = t
    if u < 0.25:  # swelling at the rim
        c.ellipse(44, 53, 2 + 4 * u, 2 + 6 * u, fill=WAX)
        return
    run = (u - 0.25) / 0.75
    y = top + (bottom - top) * run * run  # slow at first, then quicker
    c.rect(42.6, 52, 45.4, y, fill=WAX, radius=1.4)  # the trail it leaves
    c.ellipse(44, y, 2.4 * (1 - 0.5 * run), 3.2 * (1 - 0.5 * run), fill=WAX)


def motes(c, t):
    """Sparks of warm light that rise in the candle's glow and fade, each once per loop."""
    rng = random.Random(1)
    for _ in range(7):
        x, speed = rng.uniform(30, 70), rng.choice((1, 1, 2))
        u = (t * speed + rng.random()) % 1.0
        glow = math.sin(math.pi * u)
        if glow > 0.2:
            o.sparkle(c, x + 3 * math.sin(2 * math.pi * (u + x)), 44 - 36 * u, 1 + 2 * glow,
                      mix(o.WARM_LIGHT, (255, 255, 255), glow))


def draw(c, k, t):
    breath = 0.5 + 0.5 * math.sin(2 * math.pi * t)
    c.glow(50, 34, 30 + 8 * breath, o.WARM_LIGHT, 0.35 + 0.25 * breath)
    # brass holder with a sprig of holly
    c.ellipse(50, 102, 34, 8, fill=o.DARK_GOLD)
    c.ellipse(50, 100, 32, 7, fill=o.GOLD)
    c.ellipse(50, 99, 24, 4.5, fill=o.LIGHT_GOLD)
    c.ellipse(50, 98.5, 19, 3.5, fill=o.DARK_GOLD)
    c.ellipse(45, 98.5, 6, 1.8, fill=WAX)  # the wax that has run down before
    o.candle(c, 50, 52, 22, 99, colour=o.RED, t=t, seed=0.4, flame_size=13)
    wax_drop(c, t)
    motes(c, t)
    o.holly(c, 27, 95, 13, rotation=10)
    o.holly(c, 73, 96, 11, rotation=-15)
    o.day_badge(c, 81, 19, 15, 1)


SCENE = Scene("Bild1", 1, 100, 113, FRAMES, draw,
              "a red candle on a brass holder with holly; its flame flickers, its light breathes, "
              "a drop of wax runs down and sparks drift up",
              strategy="cutout", delays=10)
