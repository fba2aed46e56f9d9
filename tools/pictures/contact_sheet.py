"""The contact sheet: every picture as the calendar shows it, labelled, on one page.

The pictures are read back from the written files with Pillow's own GIF decoder, so the sheet
also shows that a second decoder understands them.
"""

from PIL import Image, ImageDraw, ImageFont, ImageSequence

import canvas
import colour_reduction as cr

PAGE_WIDTH = 1280
GAP = 18
LABEL = 18
PAGE = (236, 236, 232)
INK = (50, 50, 56)


def shown_frame(path):
    """The middle frame of the file, composed as a player shows it, over the window colour."""
    with Image.open(path) as gif:
        frames = [f.convert("RGBA") for f in ImageSequence.Iterator(gif)]
    frame = frames[len(frames) // 2]
    backdrop = Image.new("RGBA", frame.size, cr.WINDOW + (255,))
    backdrop.alpha_composite(frame)
    return backdrop.convert("RGB")


def label(scene):
    when = f"{scene.day} Dec" if scene.day else "until 30 Nov"
    return f"{scene.name} \u00b7 {when}"


def shelves(tiles):
    """Rows of (label, picture, slot width) tiles, each row as wide as the page allows."""
    rows, row, width = [], [], GAP
    for tile in tiles:
        if row and width + tile[2] + GAP > PAGE_WIDTH:
            rows.append(row)
            row, width = [], GAP
        row.append(tile)
        width += tile[2] + GAP
    return rows + [row]


def write_sheet(scenes, picture_dir, path):
    font = ImageFont.truetype(canvas.FONT_DIR + canvas.FONTS["sans"], 12)
    title = ImageFont.truetype(canvas.FONT_DIR + canvas.FONTS["serif"], 26)
    tiles = []
    for scene in scenes:
        text, picture = label(scene), shown_frame(f"{picture_dir}/{scene.name}.gif")
        tiles.append((text, picture, max(picture.width, round(font.getlength(text)))))
    rows = shelves(tiles)
    title_height = 56
    height = title_height + sum(max(t.height for _, t, _ in r) + LABEL + GAP for r in rows) + GAP
    page = Image.new("RGB", (PAGE_WIDTH, height), PAGE)
    draw = ImageDraw.Draw(page)
    draw.text((GAP, 16), "Lumette \u2014 the 32 pictures", font=title, fill=INK)
    y = title_height
    for row in rows:
        x = GAP
        row_height = max(t.height for _, t, _ in row)
        for text, tile, slot in row:
            draw.rectangle([x - 1, y - 1, x + tile.width, y + tile.height], outline=(180, 180, 180))
            page.paste(tile, (x, y))
            draw.text((x, y + tile.height + 4), text, font=font, fill=INK)
            x += slot + GAP
        y += row_height + LABEL + GAP
    page.save(path, optimize=True)
