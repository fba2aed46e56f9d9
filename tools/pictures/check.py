"""Checks the written pictures against the calendar's table, with a block walker of its own.

Run from the repository root:  /usr/bin/python3 tools/pictures/check.py
It reads every GIF block by block (independently of the writer), checks screen size, frame
count, version, a graphic control per frame and the looping extension, then checks that the
set as a whole uses every feature the library must handle, and finally decodes each file with
Pillow as a second reader. It decodes every frame itself too, plays the frames as a viewer
composes them and checks that wherever the drawn scene stays the same from one frame to the next,
the pixel keeps its colour index and its colour. Exits non-zero and lists the problems when
anything is wrong.
"""

import os
import sys
from dataclasses import dataclass, field

from PIL import Image, ImageChops, ImageSequence

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import colour_reduction  # noqa: E402
import motifs  # noqa: E402

PICTURE_DIR = "app/pictures"

# name: (width, height, frames); Bild18 counts its closing run of extensions as a frame.
TABLE = {
    "Bild1": (100, 113, 12), "Bild2": (184, 125, 4), "Bild3": (141, 81, 5),
    "Bild4": (102, 102, 10), "Bild5": (76, 139, 19), "Bild6": (150, 134, 12),
    "Bild7": (200, 246, 5), "Bild8": (115, 115, 12), "Bild9": (156, 200, 3),
    "Bild10": (306, 194, 5), "Bild11": (158, 229, 12), "Bild12": (275, 206, 5),
    "Bild13": (145, 145, 12), "Bild14": (112, 170, 2), "Bild15": (150, 150, 12),
    "Bild16": (275, 189, 5), "Bild17": (155, 200, 3), "Bild18": (189, 192, 4),
    "Bild19": (225, 187, 3), "Bild20": (399, 250, 5), "Bild21": (150, 115, 10),
    "Bild22": (306, 210, 4), "Bild23": (145, 158, 12), "Bild24": (175, 136, 3),
    "Bild25": (180, 100, 8), "Bild26": (221, 164, 6), "Bild27": (229, 300, 16),
    "Bild28": (199, 101, 6), "Bild29": (120, 109, 3), "Bild30": (83, 100, 12),
    "Bild31": (150, 209, 9), "Bild32": (367, 119, 1),
}
SCENES = {scene.name: scene for scene in motifs.SCENES}
STILL = "Bild32"
CLOSING_RUN = "Bild18"
ICONS = {"lumette-icon.png": 32, "menu-quit.png": 32, "menu-web.png": 16}


class Malformed(Exception):
    pass


@dataclass
class Walked:
    version: str
    width: int
    height: int
    global_table: list
    frames: list = field(default_factory=list)  # dicts, one per run of extensions (+ image)


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if self.pos + n > len(self.data):
            raise Malformed(f"ends inside a block at byte {self.pos}")
        chunk = self.data[self.pos : self.pos + n]
        self.pos += n
        return chunk

    def byte(self):
        return self.take(1)[0]

    def word(self):
        low, high = self.take(2)
        return low | high << 8

    def blocks(self):
        """Data sub-blocks up to their zero terminator, joined."""
        out = bytearray()
        while True:
            n = self.byte()
            if n == 0:
                return bytes(out)
            out += self.take(n)

    def table(self, flags):
        size = 2 << (flags & 7)
        raw = self.take(3 * size)
        return [tuple(raw[i : i + 3]) for i in range(0, len(raw), 3)]


def new_frame():
    return {"gce": [], "loops": [], "comments": 0, "image": None}


def walk(data):
    r = Reader(data)
    signature = r.take(6)
    if signature not in (b"GIF87a", b"GIF89a"):
        raise Malformed("no GIF signature")
    width, height, flags = r.word(), r.word(), r.byte()
    r.take(2)  # background index, aspect ratio
    if not flags & 0x80:
        raise Malformed("no global colour table")
    walked = Walked(signature[3:].decode(), width, height, r.table(flags))
    frame = new_frame()
    while True:
        introducer = r.byte()
        if introducer == 0x3B:
            break
        if introducer == 0x21:
            label = r.byte()
            body = r.blocks()
            if label == 0xF9:
                if len(body) != 4:
                    raise Malformed("graphic control of the wrong size")
                frame["gce"].append({"disposal": body[0] >> 2 & 7, "transparent": body[0] & 1,
                                     "delay": body[1] | body[2] << 8, "index": body[3]})
            elif label == 0xFF:
                # identity block, then the loop sub-block: 1, count (low byte first)
                if body[:11] != b"NETSCAPE2.0" or len(body) != 14 or body[11] != 1:
                    raise Malformed("unexpected application extension")
                frame["loops"].append(body[12] | body[13] << 8)
            elif label == 0xFE:
                frame["comments"] += 1
            else:
                raise Malformed(f"unexpected extension 0x{label:02X}")
            continue
        if introducer != 0x2C:
            raise Malformed(f"unknown block 0x{introducer:02X} at byte {r.pos - 1}")
        left, top, w, h, iflags = r.word(), r.word(), r.word(), r.word(), r.byte()
        local = r.table(iflags) if iflags & 0x80 else None
        code_size = r.byte()
        if not 2 <= code_size <= 8:
            raise Malformed("bad LZW code size")
        coded = r.blocks()
        if not coded:
            raise Malformed("image without data")
        frame["image"] = {"left": left, "top": top, "width": w, "height": h, "local": local,
                          "interlaced": bool(iflags & 0x40), "code_size": code_size,
                          "data": coded}
        walked.frames.append(frame)
        frame = new_frame()
    if frame["gce"] or frame["loops"] or frame["comments"]:
        walked.frames.append(frame)  # a closing run of extensions: a frame without pixels
    if r.pos != len(data):
        raise Malformed("bytes after the trailer")
    return walked


def check_picture(name, walked, problems):
    width, height, count = TABLE[name]
    if (walked.width, walked.height) != (width, height):
        problems.append(f"{name}: screen {walked.width}x{walked.height}, expected {width}x{height}")
    if len(walked.frames) != count:
        problems.append(f"{name}: {len(walked.frames)} frames, expected {count}")
    images = [f for f in walked.frames if f["image"]]
    if name == STILL:
        if walked.version != "87a" or any(f["gce"] or f["loops"] or f["comments"]
                                          for f in walked.frames):
            problems.append(f"{name}: must be a GIF87a still without extensions")
        return
    if walked.version != "89a":
        problems.append(f"{name}: must be GIF89a")
    if [f["loops"] for f in walked.frames][0] != [0]:
        problems.append(f"{name}: the first frame must carry one looping extension, count 0")
    for k, f in enumerate(images):
        if len(f["gce"]) != 1:
            problems.append(f"{name}: frame {k} has {len(f['gce'])} graphic controls")
            continue
        gce, image = f["gce"][0], f["image"]
        if not 1 <= gce["disposal"] <= 3 or gce["delay"] < 5:
            problems.append(f"{name}: frame {k} has disposal {gce['disposal']}, "
                            f"delay {gce['delay']}")
        if image["left"] + image["width"] > width or image["top"] + image["height"] > height:
            problems.append(f"{name}: frame {k} leaves the screen")
        table = image["local"] or walked.global_table
        if gce["transparent"]:
            if gce["index"] >= len(table) or table.count(table[gce["index"]]) != 1:
                problems.append(f"{name}: frame {k}'s transparent colour is not distinct")
    if name == CLOSING_RUN and (walked.frames[-1]["image"] or not walked.frames[-1]["comments"]):
        problems.append(f"{name}: must end with a run of extensions and no image")


def decode_lzw(code_size, data, count):
    """The colour indices of an image's LZW data: variable-width codes, least significant bit
    first, with the clear code resetting the table and the end code ending the stream."""
    clear, end = 1 << code_size, (1 << code_size) + 1
    out = bytearray()
    table, width, previous = None, code_size + 1, None
    bits, held, pos = 0, 0, 0
    while len(out) < count:
        while held < width:
            if pos == len(data):
                raise Malformed("LZW data ends early")
            bits |= data[pos] << held
            held += 8
            pos += 1
        code = bits & ((1 << width) - 1)
        bits >>= width
        held -= width
        if code == clear:
            table = [bytes((i,)) for i in range(clear)] + [b"", b""]
            width, previous = code_size + 1, None
            continue
        if code == end or table is None:
            break
        if code < len(table):
            entry = table[code]
            if previous is not None:
                table.append(previous + entry[:1])
        elif code == len(table) and previous is not None:
            entry = previous + previous[:1]
            table.append(entry)
        else:
            raise Malformed("LZW code out of range")
        out += entry
        previous = entry
        if len(table) == 1 << width and width < 12:
            width += 1
    return bytes(out[:count])


def rows_in_order(image, indices):
    """Rows top first; an interlaced image stores every 8th row from 0, every 8th from 4, every
    4th from 2, then every 2nd from 1."""
    w, h = image["width"], image["height"]
    rows = [indices[y * w:(y + 1) * w] for y in range(h)]
    if not image["interlaced"]:
        return rows
    order = [y for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)) for y in range(start, h, step)]
    placed = [b""] * h
    for stored, y in enumerate(order):
        placed[y] = rows[stored]
    return placed


def played(walked, passes=2):
    """What a viewer shows after each frame, twice round the loop: per pixel (index, colour) or
    None where the window shows."""
    screen = [None] * (walked.width * walked.height)
    shown = []
    images = [f for f in walked.frames if f["image"]]
    for _ in range(passes):
        for f in images:
            image, gce = f["image"], f["gce"][0]
            table = image["local"] or walked.global_table
            clear = gce["index"] if gce["transparent"] else None
            before = list(screen)
            indices = decode_lzw(image["code_size"], image["data"],
                                 image["width"] * image["height"])
            box = []
            for y, row in enumerate(rows_in_order(image, indices)):
                for x, index in enumerate(row):
                    at = (image["top"] + y) * walked.width + image["left"] + x
                    box.append(at)
                    if index != clear:
                        screen[at] = (index, table[index])
            shown.append(list(screen))
            if gce["disposal"] == 2:
                for at in box:
                    screen[at] = None
            elif gce["disposal"] == 3:
                screen = before
    return shown


def check_steady_pixels(scene, walked, problems):
    """Where the drawn scene is the same in two frames that follow each other (round the loop
    too), the picture must show the same index in the same colour."""
    flat = [colour_reduction.flatten(d) for d in scene.drawings()]
    shown = played(walked)[len(flat):]  # the second pass: every frame has one before it
    for k, (rgb, mask) in enumerate(flat):
        before_rgb, before_mask = flat[k - 1]
        colour = ImageChops.difference(rgb, before_rgb).point(lambda v: 255 if v else 0)
        same = ImageChops.lighter(colour.convert("L"), ImageChops.difference(mask, before_mask))
        moved = sum(1 for at, (d, drawn) in enumerate(zip(same.getdata(), mask.getdata()))
                    if not d and drawn and shown[k][at] != shown[k - 1][at])
        if moved:
            problems.append(f"{scene.name}: frame {k} changes {moved} pixels that the scene "
                            f"leaves as they were")


def check_set(walked, problems):
    """Features that the set as a whole must show somewhere."""
    images = [(n, f) for n, w in walked.items() for f in w.frames if f["image"]]
    disposals = {f["gce"][0]["disposal"] for _, f in images if f["gce"]}
    if not {1, 2, 3} <= disposals:
        problems.append(f"set: disposals used are {sorted(disposals)}, need 1, 2 and 3")
    partial = [n for n, f in images if (f["image"]["left"] or f["image"]["top"])
               and f["image"]["width"] * f["image"]["height"] < w_h(walked[n])]
    if not partial:
        problems.append("set: no frame smaller than the screen at an offset")
    local = {n for n, f in images if f["image"]["local"]}
    if len(local) < 2:
        problems.append("set: local colour tables in fewer than two pictures")
    if not any(f["comments"] for w in walked.values() for f in w.frames):
        problems.append("set: no comment extension")
    interlaced = [n for n, f in images if f["image"]["interlaced"]]
    if len(interlaced) != 1:
        problems.append(f"set: {len(interlaced)} interlaced frames, need exactly one")


def w_h(walked):
    return walked.width * walked.height


def decode_with_pillow(name, path, walked, problems):
    """Pillow reads every frame; returns whether the window shows at the first frame's corner."""
    try:
        with Image.open(path) as gif:
            frames = [f.convert("RGBA") for f in ImageSequence.Iterator(gif)]
    except Exception as error:  # any failure of the second reader is the finding itself
        problems.append(f"{name}: Pillow cannot decode it: {error}")
        return False
    images = sum(1 for f in walked.frames if f["image"])
    if len(frames) != images:
        problems.append(f"{name}: Pillow sees {len(frames)} images, expected {images}")
    return frames[0].getpixel((0, 0))[3] == 0


def check_icons(problems):
    for name, size in ICONS.items():
        path = os.path.join(PICTURE_DIR, name)
        if not os.path.exists(path):
            problems.append(f"{name}: missing")
            continue
        with Image.open(path) as icon:
            colours = icon.getcolors(256)
            if icon.size != (size, size) or icon.mode != "P" or colours is None or \
                    len(colours) > 16:
                problems.append(f"{name}: must be a {size}x{size} palette PNG of <= 16 colours")


def main():
    problems = []
    walked = {}
    see_through = 0
    for name in TABLE:
        path = os.path.join(PICTURE_DIR, name + ".gif")
        try:
            with open(path, "rb") as f:
                walked[name] = walk(f.read())
        except (OSError, Malformed) as error:
            problems.append(f"{name}: {error}")
            continue
        check_picture(name, walked[name], problems)
        see_through += decode_with_pillow(name, path, walked[name], problems)
        try:
            if name != STILL:
                check_steady_pixels(SCENES[name], walked[name], problems)
        except Malformed as error:
            problems.append(f"{name}: {error}")
    if len(walked) == len(TABLE):
        check_set(walked, problems)
    if see_through < 3:
        problems.append(f"set: only {see_through} pictures let the window show around the motif")
    check_icons(problems)
    for problem in problems:
        print(problem)
    print(f"check.py: {len(walked)} pictures walked, {see_through} transparent around the motif, "
          f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
