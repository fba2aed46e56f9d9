"""Turns a loop of complete drawn frames into GIF frames: which rectangle each frame covers,
which of its pixels it draws, what happens to it afterwards, and which colours it uses.

Strategies:
  full     every frame covers the whole screen
  delta    the first frame covers the screen, each later one only what changed since the frame
           before it, and every frame is kept
  overlay  the first frame is kept as a backdrop; each later one covers what differs from the
           backdrop and is taken away again afterwards (restore previous)
  cutout   each frame covers only its motif's bounding box and is cleared to the window
           afterwards (restore background)

After planning, the frames are played back here exactly as a viewer would, twice round the loop,
and compared with the drawings, so that a wrong rectangle or disposal cannot slip through.
"""

from dataclasses import dataclass

from PIL import Image, ImageChops

import colour_reduction as cr
import gif_writer as gw

MAX_MEAN_ERROR = 6.0  # per channel; the most that colour reduction may cost


@dataclass
class Region:
    """The part of one frame that goes into the file."""

    box: tuple  # left, top, right, bottom
    draw: Image.Image  # L mask over the box: 255 where the frame's pixel is drawn
    disposal: int


def changed_mask(rgb_a, mask_a, rgb_b, mask_b):
    """255 where frame b differs from frame a in colour or in coverage."""
    # Marked per channel before the bands are joined: a change of one level in red and blue
    # alone would round away in a grey conversion.
    colour = ImageChops.difference(rgb_a, rgb_b).point(lambda v: 255 if v else 0).convert("L")
    coverage = ImageChops.difference(mask_a, mask_b)
    return ImageChops.lighter(colour, coverage)


def region(mask, box, disposal):
    box = box or (0, 0, 1, 1)
    return Region(box, mask.crop(box), disposal)


def full_screen(mask):
    return (0, 0) + mask.size


def plan_regions(strategy, flat):
    """One Region per frame for the chosen strategy. flat holds (rgb, mask) per frame."""
    regions = []
    for k, (rgb, mask) in enumerate(flat):
        if strategy == "cutout":
            regions.append(region(mask, mask.getbbox(), gw.DISPOSAL_RESTORE_BACKGROUND))
        elif strategy == "full" or k == 0:
            clear_after = strategy == "full" and mask.getextrema()[0] == 0
            disposal = gw.DISPOSAL_RESTORE_BACKGROUND if clear_after else gw.DISPOSAL_KEEP
            regions.append(region(mask, full_screen(mask), disposal))
        else:
            base = k - 1 if strategy == "delta" else 0
            changed = changed_mask(*flat[base], rgb, mask)
            draw = ImageChops.multiply(changed, mask)
            disposal = gw.DISPOSAL_KEEP if strategy == "delta" else gw.DISPOSAL_RESTORE_PREVIOUS
            regions.append(region(draw, changed.getbbox(), disposal))
    return regions


def pixels_of(rgb, r):
    return cr.drawn_pixels(rgb.crop(r.box), r.draw)


def needs_transparency(r):
    return r.draw.getextrema()[0] == 0


def indices_for(rgb, r, palette, transparent_index):
    """The frame's index bytes: nearest palette entries, the transparent index where the frame
    leaves a pixel undrawn."""
    indices = bytearray(cr.remap(rgb.crop(r.box), palette))
    for i, drawn in enumerate(r.draw.getdata()):
        if not drawn:
            indices[i] = transparent_index
    return bytes(indices)


def with_transparent_entry(palette, needed):
    """The palette, plus the transparent entry at its end when a frame needs one."""
    if not needed:
        return palette, None
    return palette + [cr.TRANSPARENT_COLOUR], len(palette)


def local_table(palette, indices, transparent_index):
    """A frame's own colour table: the shared palette's entries that the frame uses, at the same
    indices, up to the last it uses; entries it leaves alone are black."""
    used = set(indices) - {transparent_index}
    size = max(used) + 1 if used else 1
    return [palette[i] if i in used else (0, 0, 0) for i in range(size)]


def build_frames(flat, regions, delays, local_palettes):
    """GIF frames and the global palette. Every frame takes its indices from one palette made
    for all of them, so that a pixel the scene leaves unchanged keeps its index and its colour
    from frame to frame (a palette made anew per frame would shift it by a few levels). With
    local palettes, the first frame's table is the global one and every later frame carries a
    table of its own, holding just the entries it uses."""
    any_clear = any(needs_transparency(r) for r in regions)
    every = [p for (rgb, _), r in zip(flat, regions) for p in pixels_of(rgb, r)]
    palette, transparent = with_transparent_entry(
        cr.make_palette(every, 255 if any_clear else 256), any_clear)

    frames = []
    for k, ((rgb, _), r) in enumerate(zip(flat, regions)):
        indices = indices_for(rgb, r, palette[:transparent], transparent)
        own = None
        clear = needs_transparency(r)
        if local_palettes and k > 0:
            own = local_table(palette, indices, transparent)
            if clear:
                own, _ = with_transparent_entry(own, True)
                indices = bytes(len(own) - 1 if i == transparent else i for i in indices)
        left, top, right, bottom = r.box
        frames.append(gw.Frame(
            left, top, right - left, bottom - top,
            indices,
            palette=own,
            transparent_index=(len(own) - 1 if own else transparent) if clear else None,
            disposal=r.disposal,
            delay=delays[k],
        ))
    return frames, palette

def play(frames, global_palette, size, passes=2):
    """What a viewer shows after each frame, as RGBA images (alpha 0: the window shows)."""
    screen = Image.new("RGBA", size, (0, 0, 0, 0))
    shown = []
    for _ in range(passes):
        for f in frames:
            palette = f.palette if f.palette is not None else global_palette
            before = screen.copy()
            sprite = Image.new("RGBA", (f.width, f.height))
            sprite.putdata([(0, 0, 0, 0) if i == f.transparent_index else palette[i] + (255,)
                            for i in f.indices])
            screen.alpha_composite(sprite, (f.left, f.top))
            shown.append(screen.copy())
            box = (f.left, f.top, f.left + f.width, f.top + f.height)
            if f.disposal == gw.DISPOSAL_RESTORE_BACKGROUND:
                screen.paste((0, 0, 0, 0), box)
            elif f.disposal == gw.DISPOSAL_RESTORE_PREVIOUS:
                screen = before
    return shown


def verify(name, frames, global_palette, flat):
    size = flat[0][0].size
    for k, picture in enumerate(play(frames, global_palette, size)):
        rgb, mask = flat[k % len(flat)]
        if picture.getchannel("A").tobytes() != mask.tobytes():
            raise AssertionError(f"{name}: frame {k} shows the window in the wrong places")
        error = ImageChops.difference(cr.flatten(picture)[0], rgb)
        mean = sum(sum(v * n for v, n in enumerate(band.histogram())) for band in error.split())
        mean /= 3 * size[0] * size[1]
        if mean > MAX_MEAN_ERROR:
            raise AssertionError(f"{name}: frame {k} is off by {mean:.1f} per channel")


def plan(name, drawings, strategy, delays, local_palettes=False):
    """GIF frames and global palette for a loop of drawn RGBA frames."""
    flat = [cr.flatten(d) for d in drawings]
    regions = plan_regions(strategy, flat)
    frames, global_palette = build_frames(flat, regions, delays, local_palettes)
    verify(name, frames, global_palette, flat)
    return frames, global_palette
