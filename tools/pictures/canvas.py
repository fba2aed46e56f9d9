"""A drawing surface that works at several times the picture's size and scales down at the end,
so that edges come out smooth at the small final size.

All coordinates and lengths passed in are in final-picture pixels (floats are fine); the canvas
multiplies them by its scale.
"""

import math

from PIL import Image, ImageDraw, ImageFilter, ImageFont

SCALE = 4
CRISP_BELOW = 14  # text size in final pixels under which lettering is drawn at the final size
FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
FONTS = {
    "sans": "DejaVuSans-Bold.ttf",
    "serif": "DejaVuSerif-Bold.ttf",
    "condensed": "DejaVuSansCondensed-Bold.ttf",
    "serif-italic": "DejaVuSerif-BoldItalic.ttf",
}


def rgba(colour, alpha=255):
    return tuple(colour[:3]) + (colour[3] if len(colour) == 4 else alpha,)


def mix(a, b, t):
    """The colour a fraction t of the way from a to b."""
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


class Canvas:
    def __init__(self, width, height, background=None):
        self.width = width
        self.height = height
        fill = rgba(background) if background else (0, 0, 0, 0)
        self.image = Image.new("RGBA", (width * SCALE, height * SCALE), fill)
        self.draw = ImageDraw.Draw(self.image)
        self.scratch = None

    # -- coordinates -------------------------------------------------------------------------

    def box(self, x0, y0, x1, y1):
        return [x0 * SCALE, y0 * SCALE, x1 * SCALE, y1 * SCALE]

    def points(self, points):
        return [(x * SCALE, y * SCALE) for x, y in points]

    # -- shapes ------------------------------------------------------------------------------

    def target(self, fill):
        """Where a shape with this fill is drawn: straight onto the canvas when opaque, else on
        a scratch layer that blend() then lays over the canvas (drawing itself replaces
        pixels, it does not blend them)."""
        if fill and len(fill) == 4 and fill[3] < 255:
            self.scratch = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
            return ImageDraw.Draw(self.scratch)
        self.scratch = None
        return self.draw

    def blend(self):
        if self.scratch is not None:
            self.image.alpha_composite(self.scratch)
            self.scratch = None

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, width=0):
        self.target(fill).ellipse(
            self.box(cx - rx, cy - ry, cx + rx, cy + ry),
            fill=fill and rgba(fill),
            outline=outline and rgba(outline),
            width=round(width * SCALE),
        )
        self.blend()

    def circle(self, cx, cy, r, fill=None, outline=None, width=0):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def cut_circle(self, cx, cy, r):
        """Clears every pixel under the circle, back to transparent."""
        self.draw.ellipse(self.box(cx - r, cy - r, cx + r, cy + r), fill=(0, 0, 0, 0))

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=0, radius=0):
        self.target(fill).rounded_rectangle(
            self.box(x0, y0, x1, y1),
            radius=radius * SCALE,
            fill=fill and rgba(fill),
            outline=outline and rgba(outline),
            width=round(width * SCALE),
        )
        self.blend()

    def polygon(self, points, fill=None, outline=None, width=0):
        pts = self.points(points)
        if fill:
            self.target(fill).polygon(pts, fill=rgba(fill))
            self.blend()
        if outline and width:
            self.draw.line(pts + pts[:1], fill=rgba(outline), width=round(width * SCALE),
                           joint="curve")

    def line(self, points, colour, width=1):
        pts = self.points(points)
        w = round(width * SCALE)
        self.draw.line(pts, fill=rgba(colour), width=w, joint="curve")
        # Round caps: Pillow's lines end square.
        for x, y in (pts[0], pts[-1]):
            self.draw.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=rgba(colour))

    def arc(self, cx, cy, rx, ry, start, end, colour, width=1):
        self.draw.arc(self.box(cx - rx, cy - ry, cx + rx, cy + ry), start, end,
                      fill=rgba(colour), width=round(width * SCALE))

    def pieslice(self, cx, cy, rx, ry, start, end, fill):
        self.draw.pieslice(self.box(cx - rx, cy - ry, cx + rx, cy + ry), start, end,
                           fill=rgba(fill))

    def vertical_gradient(self, x0, y0, x1, y1, stops):
        """Fills a rectangle with colours interpolated between (position, colour) stops, where
        positions run from 0 at the top to 1 at the bottom."""
        top, bottom = round(y0 * SCALE), round(y1 * SCALE)
        for row in range(top, bottom):
            t = (row - top) / max(1, bottom - top - 1)
            colour = rgba(gradient(stops, t))
            self.draw.line([(x0 * SCALE, row), (x1 * SCALE - 1, row)], fill=colour)

    # -- text --------------------------------------------------------------------------------

    def text(self, x, y, text, size, fill, face="sans", anchor="mm", stroke=0,
             stroke_fill=None):
        """Lettering centred on (x, y) by default. Below CRISP_BELOW pixels it is drawn at the
        final size, where the font's hinting puts its stems on whole pixels; averaged down from
        the working size it would come out soft."""
        style = dict(fill=rgba(fill), anchor=anchor, stroke_fill=stroke_fill and rgba(stroke_fill))
        if size >= CRISP_BELOW:
            self.draw.text((x * SCALE, y * SCALE), text, font=font(size * SCALE, face),
                           stroke_width=round(stroke * SCALE), **style)
            return
        sheet = Image.new("RGBA", (self.width, self.height), (0, 0, 0, 0))
        ImageDraw.Draw(sheet).text((x, y), text, font=font(size, face),
                                   stroke_width=round(stroke), **style)
        self.image.alpha_composite(sheet.resize(self.image.size, Image.Resampling.NEAREST))

    # -- translucent effects -----------------------------------------------------------------

    def layer(self):
        """A transparent canvas of the same size; paint on it, then merge() it back."""
        return Canvas(self.width, self.height)

    def merge(self, layer, opacity=1.0, blur=0):
        image = layer.image
        if blur:
            image = image.filter(ImageFilter.GaussianBlur(blur * SCALE))
        if opacity < 1:
            alpha = image.getchannel("A").point(lambda a: round(a * opacity))
            image = image.copy()
            image.putalpha(alpha)
        self.image.alpha_composite(image)

    def glow(self, cx, cy, radius, colour, strength=1.0):
        """A soft round light that fades from the centre outwards."""
        size = max(2, round(2 * radius * SCALE))
        falloff = Image.radial_gradient("L").resize((size, size), Image.Resampling.BILINEAR)
        def fade(distance):  # the falloff image runs from 0 at the centre to 255 at the rim
            return round(255 * min(1.0, strength * max(0.0, 1 - distance / 128) ** 2))

        alpha = falloff.point(fade)
        spot = Image.new("RGBA", (size, size), rgba(colour))
        spot.putalpha(alpha)
        self.composite(spot, round((cx - radius) * SCALE), round((cy - radius) * SCALE))

    def composite(self, sprite, left, top):
        """Blends a working-size RGBA sprite in at a working-size position, clipped to the
        canvas (the compositing call itself accepts no negative offsets)."""
        crop_left, crop_top = max(0, -left), max(0, -top)
        right = min(sprite.width, self.image.width - left)
        bottom = min(sprite.height, self.image.height - top)
        if right <= crop_left or bottom <= crop_top:
            return
        part = sprite.crop((crop_left, crop_top, right, bottom))
        self.image.alpha_composite(part, (left + crop_left, top + crop_top))

    def clip(self, mask_canvas):
        """Keeps only the pixels covered by the mask canvas's opaque shapes."""
        alpha = Image.composite(self.image.getchannel("A"), Image.new("L", self.image.size, 0),
                                mask_canvas.image.getchannel("A"))
        self.image.putalpha(alpha)

    def merge_rotated(self, layer, degrees, cx, cy, shift=0.0):
        """Merges a layer turned by degrees (counter-clockwise) about the point (cx, cy), then
        moved sideways by shift."""
        turned = layer.image.rotate(degrees, resample=Image.Resampling.BICUBIC,
                                    center=(cx * SCALE, cy * SCALE), translate=(shift * SCALE, 0))
        self.image.alpha_composite(turned)

    def paste(self, other):
        self.image.alpha_composite(other.image)

    # -- result ------------------------------------------------------------------------------

    def finish(self):
        """The picture at its final size, averaged down from the working size."""
        return self.image.resize((self.width, self.height), Image.Resampling.BOX)


def font(size, face):
    return ImageFont.truetype(FONT_DIR + FONTS[face], round(size))


def gradient(stops, t):
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / max(1e-9, p1 - p0))
    return stops[-1][1]


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)
