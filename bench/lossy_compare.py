#!/usr/bin/python3
"""Lossy LZW against the lossless -O3 and against gifsicle's --lossy at the same N.

For every GIF of the folders given, writes `gifimage optimize -O3`, `gifimage optimize -O3
--lossy=N` and `gifsicle -O3 --lossy=N`, and prints the bytes of each and the PSNR of each
lossy file against the lossless one, over every composed picture (as our player composes them, the alpha byte included).
Run from the repository : bench/lossy_compare.py build/cli/gifimage 20 DIR...
"""
import json
import math
import os
import subprocess
import sys
import tempfile

PROGRAM = ""


def pictures(path):
    """Every composed picture, as our player shows it (gifimage frames --format rgba)."""
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([PROGRAM, "frames", "--format", "rgba", path, folder], check=True,
                       capture_output=True)
        with open(os.path.join(folder, "frames.json")) as listing:
            names = [entry["file"] for entry in json.load(listing)["pictures"]]
        result = []
        for name in names:
            with open(os.path.join(folder, name), "rb") as picture:
                result.append(picture.read())
        return result


def squared_error(a, b):
    total = 0
    count = 0
    for x, y in zip(a, b):
        total += sum((p - q) * (p - q) for p, q in zip(x, y))
        count += len(x)
    return total, count


def main():
    global PROGRAM
    program, level, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    PROGRAM = program
    files = sorted(os.path.join(folder, name) for folder in folders
                   for name in os.listdir(folder) if name.endswith(".gif"))
    sums = {"o3": 0, "ours": 0, "theirs": 0}
    errors = {"ours": [0, 0], "theirs": [0, 0]}
    with tempfile.TemporaryDirectory() as scratch:
        out = {key: os.path.join(scratch, key + ".gif") for key in sums}
        for path in files:
            runs = {
                "o3": [program, "optimize", "-O3", path, out["o3"]],
                "ours": [program, "optimize", "-O3", "--lossy=" + level, path, out["ours"]],
                "theirs": ["gifsicle", "-O3", "--lossy=" + level, path, "-o", out["theirs"]],
            }
            if any(subprocess.run(run, capture_output=True).returncode != 0 for run in runs.values()):
                continue
            sizes = {key: os.path.getsize(out[key]) for key in sums}
            for key in sums:
                sums[key] += sizes[key]
            reference = pictures(out["o3"])
            line = os.path.basename(path)
            for key in ("ours", "theirs"):
                total, count = squared_error(reference, pictures(out[key]))
                errors[key][0] += total
                errors[key][1] += count
                value = math.inf if total == 0 else 10 * math.log10(255 * 255 * count / total)
                line += f"  {key} {sizes[key] / sizes['o3']:.3f}x {value:.1f} dB"
            print(line)
    print(f"total: -O3 {sums['o3']} bytes")
    for key in ("ours", "theirs"):
        total, count = errors[key]
        value = math.inf if total == 0 else 10 * math.log10(255 * 255 * count / total)
        print(f"  {key}: {sums[key]} bytes, {sums[key] / sums['o3']:.3f}x of -O3, {value:.1f} dB")


if __name__ == "__main__":
    main()
