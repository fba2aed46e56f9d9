"""Draws the calendar's 32 pictures, its icons and the contact sheet.

Run from the repository root:  /usr/bin/python3 tools/pictures/generate.py [Bild5 ...]
With names, only those pictures are drawn (the contact sheet needs all of them).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import build  # noqa: E402
import motifs  # noqa: E402

OUT_DIR = "app/pictures"


def main(names):
    os.makedirs(OUT_DIR, exist_ok=True)
    for scene in motifs.SCENES:
        if names and scene.name not in names:
            continue
        data = build.gif_bytes(scene)
        with open(os.path.join(OUT_DIR, scene.name + ".gif"), "wb") as f:
            f.write(data)
        print(f"{scene.name:7} {scene.width}x{scene.height} {scene.frame_count:2} frames "
              f"{len(data):6} bytes")


if __name__ == "__main__":
    main(sys.argv[1:])
