"""8 December: a snow globe whose snow swirls around a little house."""

import ornaments as o
from canvas import Canvas
from scene import Scene

CX, CY, R = 51, 44, 38


def inside(c, t):
    c.vertical_gradient(CX - R, CY - R, CX + R, CY + R,
                        [(0, (60, 96, 170)), (1, (150, 190, 235))])
    o.snow_ground(c, CY + 18, CX - R, CX + R, CY + R, 6, seed=8)
    o.fir_tree(c, 33, CY + 20, 30, 20, tiers=3, snow=True)
    # the house
    c.rect(50, CY + 2, 74, CY + 20, fill=(200, 50, 50))
    c.polygon([(47, CY + 3), (62, CY - 10), (77, CY + 3)], fill=(120, 40, 30))
    c.polygon([(47, CY + 3), (62, CY - 10), (77, CY + 3), (74, CY + 0), (62, CY - 7),
               (50, CY + 0)], fill=o.SNOW)
    c.rect(55, CY + 7, 61, CY + 13, fill=o.WARM_LIGHT)
    c.rect(65, CY + 9, 70, CY + 20, fill=o.DARK_WOOD)
    o.snowfall(c, seed=4, count=26, t=t, box=(CX - R, CY - R, CX + R, CY + R),
               sizes=(0.8, 1.6), speeds=(1,), drift=6)


def draw(c, k, t):
    globe = Canvas(c.width, c.height)
    globe.circle(CX, CY, R, fill=(255, 255, 255))
    scene = c.layer()
    inside(scene, t)
    scene.clip(globe)
    c.paste(scene)
    # glass rim and highlights
    c.circle(CX, CY, R, outline=(230, 240, 255), width=1.4)
    c.arc(CX, CY, R - 5, R - 5, 200, 250, (255, 255, 255), 2.4)
    c.circle(CX - 20, CY - 22, 2.2, fill=(255, 255, 255))
    # the base, with the day's seal set into it
    c.polygon([(20, 78), (82, 78), (90, 100), (12, 100)], fill=o.DEEP_RED)
    c.polygon([(22, 78), (80, 78), (84, 88), (18, 88)], fill=o.RED)
    c.rect(14, 97, 88, 101, fill=o.DARK_GOLD, radius=1)
    c.ellipse(51, 78, 31, 3.5, fill=o.GOLD)
    o.day_badge(c, 51, 89, 10, 8)


SCENE = Scene("Bild4", 8, 102, 102, 10, draw,
              "a snow globe with a red cottage and a fir; its snow swirls down",
              delays=10)
