"""The calendar's icon for desktop menus and launchers: the window icon's candle drawn at every
size the icon theme asks for (16 to 256 pixels, full colour with alpha) and once as SVG, all
from the one drawing in icons.window_icon, which works in the coordinates of a 32-pixel
square."""

import os

from canvas import Canvas
from icons import window_icon

SIZES = [16, 32, 48, 64, 128, 256]
DESIGN = 32  # the size window_icon draws at


class ScaledCanvas:
    """The drawing calls window_icon makes, scaled from 32 pixels to the canvas's size."""

    def __init__(self, size):
        self.canvas = Canvas(size, size)
        self.k = size / DESIGN

    def _p(self, points):
        return [(x * self.k, y * self.k) for x, y in points]

    def glow(self, cx, cy, radius, colour, strength=1.0):
        self.canvas.glow(cx * self.k, cy * self.k, radius * self.k, colour, strength)

    def rect(self, x0, y0, x1, y1, fill, radius=0):
        k = self.k
        self.canvas.rect(x0 * k, y0 * k, x1 * k, y1 * k, fill=fill, radius=radius * k)

    def ellipse(self, cx, cy, rx, ry, fill):
        k = self.k
        self.canvas.ellipse(cx * k, cy * k, rx * k, ry * k, fill=fill)

    def circle(self, cx, cy, r, fill):
        self.ellipse(cx, cy, r, r, fill)

    def polygon(self, points, fill):
        self.canvas.polygon(self._p(points), fill=fill)

    def line(self, points, colour, width=1):
        self.canvas.line(self._p(points), colour, width * self.k)


def hex_colour(colour):
    return "#%02x%02x%02x" % tuple(colour[:3])


class SvgCanvas:
    """The same drawing calls as SVG elements, in the 32-unit coordinates themselves."""

    def __init__(self):
        self.defs = []
        self.shapes = []

    def glow(self, cx, cy, radius, colour, strength=1.0):
        # The raster glow fades as strength * (1 - d)^2; three stops follow that curve.
        gradient = f"glow{len(self.defs)}"
        stops = "".join(
            f'<stop offset="{d}" stop-color="{hex_colour(colour)}" '
            f'stop-opacity="{min(1.0, strength * (1 - d) ** 2):.3f}"/>'
            for d in (0, 0.5, 1))
        self.defs.append(f'<radialGradient id="{gradient}">{stops}</radialGradient>')
        self.shapes.append(f'<circle cx="{cx}" cy="{cy}" r="{radius}" fill="url(#{gradient})"/>')

    def rect(self, x0, y0, x1, y1, fill, radius=0):
        self.shapes.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" '
                           f'rx="{radius}" fill="{hex_colour(fill)}"/>')

    def ellipse(self, cx, cy, rx, ry, fill):
        self.shapes.append(
            f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{hex_colour(fill)}"/>')

    def circle(self, cx, cy, r, fill):
        self.ellipse(cx, cy, r, r, fill)

    def polygon(self, points, fill):
        self.shapes.append(f'<polygon points="{self._points(points)}" fill="{hex_colour(fill)}"/>')

    def line(self, points, colour, width=1):
        self.shapes.append(f'<polyline points="{self._points(points)}" fill="none" '
                           f'stroke="{hex_colour(colour)}" stroke-width="{width}" '
                           'stroke-linecap="round" stroke-linejoin="round"/>')

    @staticmethod
    def _points(points):
        return " ".join(f"{x:.3f},{y:.3f}" for x, y in points)

    def text(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{DESIGN}" height="{DESIGN}" '
                f'viewBox="0 0 {DESIGN} {DESIGN}">\n'
                f'<defs>{"".join(self.defs)}</defs>\n' + "\n".join(self.shapes) + "\n</svg>\n")


def write_desktop_icons(directory):
    """directory/NxN/lumette.png for every size, and directory/scalable/lumette.svg."""
    for size in SIZES:
        canvas = ScaledCanvas(size)
        window_icon(canvas)
        folder = f"{directory}/{size}x{size}"
        os.makedirs(folder, exist_ok=True)
        canvas.canvas.finish().save(f"{folder}/lumette.png", optimize=True)
    svg = SvgCanvas()
    window_icon(svg)
    os.makedirs(f"{directory}/scalable", exist_ok=True)
    with open(f"{directory}/scalable/lumette.svg", "w") as out:
        out.write(svg.text())
