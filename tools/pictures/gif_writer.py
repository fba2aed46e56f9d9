"""Writes GIF streams block by block, so that every byte of a picture is chosen here.

A stream is: header and logical screen descriptor, the global colour table, then for each frame
a run of extensions (graphic control, looping, comments) and an image (descriptor, optional
local colour table, LZW data in sub-blocks), and the trailer. A run of extensions may also close
the stream without an image after it.
"""

from dataclasses import dataclass, field

import lzw

EXTENSION_INTRODUCER = 0x21
IMAGE_SEPARATOR = 0x2C
TRAILER = 0x3B
GRAPHIC_CONTROL_LABEL = 0xF9
COMMENT_LABEL = 0xFE
APPLICATION_LABEL = 0xFF

DISPOSAL_KEEP = 1
DISPOSAL_RESTORE_BACKGROUND = 2
DISPOSAL_RESTORE_PREVIOUS = 3


@dataclass
class Frame:
    """One image of the stream and the graphic control that precedes it."""

    left: int
    top: int
    width: int
    height: int
    indices: bytes  # row-major, one colour index per pixel
    palette: list | None = None  # a local colour table; None draws from the global one
    transparent_index: int | None = None
    disposal: int = DISPOSAL_KEEP
    delay: int = 10  # hundredths of a second
    interlaced: bool = False
    comments: list = field(default_factory=list)  # comment extensions before the image


@dataclass
class Document:
    width: int
    height: int
    global_palette: list
    frames: list
    version: str = "89a"
    background_index: int = 0
    loop_count: int | None = 0  # None writes no looping extension
    comments: list = field(default_factory=list)  # before the first frame
    closing_comments: list = field(default_factory=list)  # after the last image, no image follows


def u16(value):
    return bytes((value & 0xFF, value >> 8))


def table_bits(colour_count):
    """Bits per entry of a colour table holding colour_count entries (tables hold 2..256)."""
    bits = 1
    while (1 << bits) < colour_count:
        bits += 1
    return bits


def colour_table(palette):
    """The table's bytes, padded with black up to the power of two the flags announce."""
    size = 1 << table_bits(len(palette))
    entries = list(palette) + [(0, 0, 0)] * (size - len(palette))
    return b"".join(bytes(entry) for entry in entries)


def sub_blocks(data):
    """Data cut into blocks of at most 255 bytes, each led by its length, ended by a 0 byte."""
    out = bytearray()
    for start in range(0, len(data), 255):
        chunk = data[start : start + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def header(document):
    flags = 0x80 | 0x70 | (table_bits(len(document.global_palette)) - 1)
    return (
        b"GIF"
        + document.version.encode("ascii")
        + u16(document.width)
        + u16(document.height)
        + bytes((flags, document.background_index, 0))
        + colour_table(document.global_palette)
    )


def graphic_control(frame):
    packed = (frame.disposal << 2) | (1 if frame.transparent_index is not None else 0)
    transparent = frame.transparent_index or 0
    body = bytes((packed,)) + u16(frame.delay) + bytes((transparent,))
    return bytes((EXTENSION_INTRODUCER, GRAPHIC_CONTROL_LABEL, len(body))) + body + b"\x00"


def looping(count):
    """The application extension that tells players how often to repeat (0: forever)."""
    identity = b"NETSCAPE2.0"
    return (
        bytes((EXTENSION_INTRODUCER, APPLICATION_LABEL, len(identity)))
        + identity
        + sub_blocks(b"\x01" + u16(count))
    )


def comment(text):
    return bytes((EXTENSION_INTRODUCER, COMMENT_LABEL)) + sub_blocks(text.encode("ascii"))


def interlaced_rows(height):
    """Row order of an interlaced image: every 8th from 0, every 8th from 4, every 4th from 2,
    every 2nd from 1."""
    order = []
    for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)):
        order.extend(range(start, height, step))
    return order


def image(frame):
    """The image descriptor with the local colour table, and the pixels in stored row order."""
    flags = 0x40 if frame.interlaced else 0
    if frame.palette is not None:
        flags |= 0x80 | (table_bits(len(frame.palette)) - 1)
    out = bytearray((IMAGE_SEPARATOR,))
    out += u16(frame.left) + u16(frame.top) + u16(frame.width) + u16(frame.height)
    out.append(flags)
    if frame.palette is not None:
        out += colour_table(frame.palette)

    rows = interlaced_rows(frame.height) if frame.interlaced else range(frame.height)
    width = frame.width
    pixels = b"".join(frame.indices[r * width : (r + 1) * width] for r in rows)
    return bytes(out), pixels


def image_data(pixels, code_size):
    return bytes((code_size,)) + sub_blocks(lzw.encode(pixels, code_size))


def check_document(document):
    if document.version == "87a":
        has_extensions = (
            document.loop_count is not None
            or document.comments
            or document.closing_comments
            or any(f.transparent_index is not None or f.comments for f in document.frames)
        )
        if has_extensions or len(document.frames) != 1:
            raise ValueError("a GIF87a picture here is one image without extensions")
    for frame in document.frames:
        if frame.left + frame.width > document.width or frame.top + frame.height > document.height:
            raise ValueError("frame leaves the logical screen")
        if len(frame.indices) != frame.width * frame.height:
            raise ValueError("frame pixel count does not match its size")
        colours = len(frame.palette if frame.palette is not None else document.global_palette)
        if max(frame.indices, default=0) >= colours:
            raise ValueError("frame uses an index outside its colour table")


def encode_document(document):
    """The complete GIF stream of the document."""
    check_document(document)
    out = bytearray(header(document))
    if document.loop_count is not None:
        out += looping(document.loop_count)
    for text in document.comments:
        out += comment(text)
    for frame in document.frames:
        for text in frame.comments:
            out += comment(text)
        if document.version == "89a":
            out += graphic_control(frame)
        descriptor, pixels = image(frame)
        palette = frame.palette if frame.palette is not None else document.global_palette
        out += descriptor + image_data(pixels, lzw.minimum_code_size(len(palette)))
    for text in document.closing_comments:
        out += comment(text)
    out.append(TRAILER)
    return bytes(out)
