"""Pillow's side of the colour benchmarks: reduces a binary PPM with Pillow's quantizers, with
and without Floyd-Steinberg. Without dithering a method maps each pixel to its nearest palette
colour as its own quantize() does; with Floyd-Steinberg its palette is applied again with
Pillow's error diffusion. Times are taken here around Pillow's calls alone, so that starting
Python and reading the file do not count.

usage: color_peers.py PICTURE.ppm COLOURS...
    prints one line per run, "<method> <dither> <colours> <seconds> <psnr>", the time the best
    of a few runs.
usage: color_peers.py --serve
    answers requests on standard input, one a line, so that a benchmark can interleave single
    runs of Pillow with its own:
    "load PATH"                        -> "ok"
    "run METHOD DITHER COLOURS SEND"   -> "<seconds>", then, when SEND is 1, the reduced
                                          picture as width x height x 3 bytes of red, green, blue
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


def reduce(picture, method, dither, colours):
    reduced = picture.quantize(colours, METHODS[method])
    if dither == "floyd-steinberg":
        reduced = picture.quantize(palette=reduced, dither=Image.Dither.FLOYDSTEINBERG)
    return reduced


def timed(run):
    start = time.perf_counter()
    result = run()
    return time.perf_counter() - start, result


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
        seconds, result = timed(run)
        best, spent = min(best, seconds), spent + seconds
        if spent > 0.5:
            break
    return best, result


def load(path):
    picture = Image.open(path).convert("RGB")
    picture.load()
    return picture


def serve():
    picture = None
    out = sys.stdout.buffer
    for line in sys.stdin:
        words = line.split()
        if words[0] == "load":
            picture = load(words[1])
            out.write(b"ok\n")
        elif words[0] == "run":
            method, dither, colours, send = words[1], words[2], int(words[3]), words[4] == "1"
            seconds, reduced = timed(lambda: reduce(picture, method, dither, colours))
            out.write(f"{seconds:.6f}\n".encode())
            if send:
                out.write(reduced.convert("RGB").tobytes())
        out.flush()


def main():
    if sys.argv[1] == "--serve":
        serve()
        return
    picture = load(sys.argv[1])
    for colours in map(int, sys.argv[2:]):
        for name in METHODS:
            for dither in ("none", "floyd-steinberg"):
                try:
                    seconds, reduced = best_time(lambda: reduce(picture, name, dither, colours))
                except Exception as error:  # a method this Pillow lacks
                    print(f"# {name}: {error}", file=sys.stderr)
                    break
                print(f"{name} {dither} {colours} {seconds:.6f} {psnr(picture, reduced):.3f}",
                      flush=True)


if __name__ == "__main__":
    main()
