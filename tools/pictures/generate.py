"""Draws the calendar's 32 pictures, its icons (the window's and the desktop's) and the contact
sheet.

Run from the repository root:  /usr/bin/python3 tools/pictures/generate.py [Bild5 ...]
With names, only those pictures are drawn, and the icons and the contact sheet are left alone.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import build  # noqa: E402
import contact_sheet  # noqa: E402
import desktop_icons  # noqa: E402
import icons  # noqa: E402
import motifs  # noqa: E402

PICTURE_DIR = "app/pictures"
SHEET = "docs/contact-sheet.png"
DESKTOP_ICON_DIR = "app/icons"


def write_picture(scene):
    data = build.gif_bytes(scene)
    with open(os.path.join(PICTURE_DIR, scene.name + ".gif"), "wb") as f:
        f.write(data)
    print(f"{scene.name:7} {scene.width:3}x{scene.height:<3} {scene.frame_count:2} frames "
          f"{len(data):6} bytes")


def main(names):
    if not os.path.isdir("app") or not os.path.isdir("tools/pictures"):
        sys.exit("generate.py: run me from the repository root")
    unknown = set(names) - {s.name for s in motifs.SCENES}
    if unknown:
        sys.exit(f"generate.py: no such picture: {', '.join(sorted(unknown))}")
    os.makedirs(PICTURE_DIR, exist_ok=True)
    for scene in motifs.SCENES:
        if not names or scene.name in names:
            write_picture(scene)
    if not names:
        icons.write_icons(PICTURE_DIR)
        desktop_icons.write_desktop_icons(DESKTOP_ICON_DIR)
        os.makedirs(os.path.dirname(SHEET), exist_ok=True)
        contact_sheet.write_sheet(motifs.SCENES, PICTURE_DIR, SHEET)
        print(f"icons in {PICTURE_DIR} and {DESKTOP_ICON_DIR}, contact sheet {SHEET}")


if __name__ == "__main__":
    main(sys.argv[1:])
