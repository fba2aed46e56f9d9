"""From drawn true-colour frames to palette indices.

GIF transparency is all or nothing, so soft edges and glows are blended onto the calendar's window
colour, which is exactly what shows through the transparent pixels; only pixels that are nearly
clear become transparent, and the seam between the two cannot be seen.
"""

from PIL import Image

WINDOW = (166, 202, 240)  # the calendar window's sky blue behind every picture
# The colour stored at a transparent index. It appears nowhere in the artwork, so a player that
# ignored transparency would show it plainly instead of hiding the mistake.
TRANSPARENT_COLOUR = (255, 0, 255)
# Alpha from which a pixel is drawn (blended onto the window colour) rather than left clear.
OPAQUE_FROM = 16


def flatten(frame):
    """An RGBA frame as (RGB blended onto the window colour, mask of pixels to draw)."""
    backdrop = Image.new("RGBA", frame.size, WINDOW + (255,))
    backdrop.alpha_composite(frame)
    mask = frame.getchannel("A").point(lambda a: 255 if a >= OPAQUE_FROM else 0)
    return backdrop.convert("RGB"), mask


def drawn_pixels(rgb, mask):
    """The colours of the pixels that the mask marks as drawn."""
    return [p for p, m in zip(rgb.getdata(), mask.getdata()) if m]


def make_palette(pixels, max_colours):
    """A palette of at most max_colours entries that suits the given pixel colours."""
    strip = Image.new("RGB", (max(1, len(pixels)), 1))
    strip.putdata(pixels or [(0, 0, 0)])
    reduced = strip.quantize(colors=max_colours, method=Image.Quantize.LIBIMAGEQUANT,
                             dither=Image.Dither.NONE)
    table = reduced.getpalette()
    used = sorted(index for _, index in reduced.getcolors(256))
    palette = [tuple(table[3 * i : 3 * i + 3]) for i in used]
    # Keep the transparent entry unique: an artwork colour equal to it would be ambiguous.
    return [c if c != TRANSPARENT_COLOUR else (254, 0, 254) for c in dict.fromkeys(palette)]


def remap(rgb, palette):
    """Indices of the nearest palette entries, without dithering, so that pixels that stay the
    same from frame to frame keep exactly the same index."""
    reference = Image.new("P", (1, 1))
    reference.putpalette([channel for colour in palette for channel in colour])
    return rgb.quantize(palette=reference, dither=Image.Dither.NONE).tobytes()
