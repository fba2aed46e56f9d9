"""Pillow's side of color_bench: reduces a binary PPM with each of Pillow's quantizers, with and
without Floyd-Steinberg, and prints one line per run:

    <method> <dither> <colours> <seconds> <psnr>

The time is the best of a few runs, taken here around Pillow's calls alone, so that starting
Python and reading the file do not count. Without dithering a method maps each pixel to its
nearest palette colour as its own quantize() does; with Floyd-Steinberg its palette is applied
again with Pillow's error diffusion. usage: color_peers.py PICTURE.ppm COLOURS...
"""

import math
import sys
import time

from PIL import Image, ImageChops

METHODS = {
    "median-cut": Image.Quantize.MEDIANCUT,
    "max-coverage": Image.Quantize.MAXCOVERAGE,
    "fast-octree": Image.Quantize.FASTOCTREE,
    "libimagequant": Image.Quantize.LIBIMAGEQUANT,
}


def psnr(original, reduced):
    squares = 0
    for band in ImageChops.difference(original, reduced.convert("RGB")).split():
        squares += sum(count * value * value for value, count in enumerate(band.histogram()))
    mse = squares / (3 * original.width * original.height)
    return 99.0 if mse == 0 else 10 * math.log10(255 * 255 / mse)


def best_time(run):
    """The best of up to five runs, fewer when the runs take long."""
    best, result, spent = math.inf, None, 0.0
    for _ in range(5):
        start = time.perf_counter()
        result = run()
        seconds = time.perf_counter() - start
        best, spent = min(best, seconds), spent + seconds
        if spent > 0.5:
            break
    return best, result


def main():
    picture = Image.open(sys.argv[1]).convert("RGB")
    picture.load()
    for colours in map(int, sys.argv[2:]):
        for name, method in METHODS.items():
            plain = lambda: picture.quantize(colours, method)
            dithered = lambda: picture.quantize(
                palette=picture.quantize(colours, method), dither=Image.Dither.FLOYDSTEINBERG)
            for dither, run in (("none", plain), ("floyd-steinberg", dithered)):
                try:
                    seconds, reduced = best_time(run)
                except Exception as error:  # a method this Pillow lacks
                    print(f"# {name}: {error}", file=sys.stderr)
                    break
                print(f"{name} {dither} {colours} {seconds:.6f} {psnr(picture, reduced):.3f}",
                      flush=True)


if __name__ == "__main__":
    main()
