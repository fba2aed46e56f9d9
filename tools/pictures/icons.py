"""The window icon and the two menu pictures: small palette PNGs of at most 16 colours, with
one fully transparent entry, since they land on backgrounds we do not know."""

from PIL import Image

import colour_reduction as cr
import ornaments as o
from canvas import Canvas

MAX_COLOURS = 16


def window_icon(c):
    """A lit red candle with holly: the calendar's little light."""
    c.glow(16, 9, 9, o.WARM_LIGHT, 0.9)
    c.rect(10, 13, 22, 29, fill=o.RED, radius=1.5)
    c.rect(11.5, 14, 13.5, 27, fill=(236, 90, 100))
    c.ellipse(16, 13.5, 6, 1.6, fill=(236, 90, 100))
    c.line([(16, 13), (16, 10)], o.INK, 1)
    c.polygon([(16, 2), (19, 8), (16, 11.5), (13, 8)], fill=o.FLAME_OUTER)
    c.polygon([(16, 5), (17.6, 8.4), (16, 10.5), (14.4, 8.4)], fill=o.FLAME_INNER)
    c.ellipse(16, 29.5, 14, 2.5, fill=o.GOLD)
    o.holly(c, 7, 26, 6, rotation=10)


def quit_picture(c):
    """A red round sign with a white cross, 32 pixels wide."""
    c.circle(16, 16, 15, fill=o.DEEP_RED)
    c.circle(16, 16, 13.2, fill=o.RED)
    c.line([(10, 10), (22, 22)], o.SNOW, 3.6)
    c.line([(22, 10), (10, 22)], o.SNOW, 3.6)


def web_picture(c):
    """A blue globe with its meridians."""
    c.circle(8, 8, 7.5, fill=(20, 60, 140))
    c.circle(8, 8, 6.6, fill=(60, 130, 220))
    line = (230, 240, 255)
    c.ellipse(8, 8, 3, 6.6, outline=line, width=0.9)
    c.line([(8, 1.5), (8, 14.5)], line, 0.9)
    c.line([(1.5, 8), (14.5, 8)], line, 0.9)
    c.arc(8, 2, 6, 3.5, 20, 160, line, 0.9)
    c.arc(8, 14, 6, 3.5, 200, 340, line, 0.9)


ICONS = [("lumette-icon.png", 32, window_icon), ("menu-quit.png", 32, quit_picture),
         ("menu-web.png", 16, web_picture)]


def palette_png(picture, path):
    """Saves the RGBA picture as a palette PNG: every pixel either opaque or fully clear."""
    opaque = picture.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
    rgb = picture.convert("RGB")
    palette = cr.make_palette(cr.drawn_pixels(rgb, opaque), MAX_COLOURS - 1)
    clear = len(palette)
    indices = bytearray(cr.remap(rgb, palette))
    for i, drawn in enumerate(opaque.getdata()):
        if not drawn:
            indices[i] = clear
    out = Image.frombytes("P", picture.size, bytes(indices))
    out.putpalette([v for colour in palette + [cr.TRANSPARENT_COLOUR] for v in colour])
    out.save(path, transparency=clear)


def write_icons(directory):
    for name, size, draw in ICONS:
        canvas = Canvas(size, size)
        draw(canvas)
        palette_png(canvas.finish(), f"{directory}/{name}")
