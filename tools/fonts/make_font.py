#!/usr/bin/env python3
"""Renders a bitmap font for the game's text renderer.

Output: a PNG of 16 x 16 square cells (character code c in column c % 16,
row c // 16, codes read as Windows-1252) holding white glyphs whose coverage
is the alpha channel, and a metrics file of exactly 256 signed bytes, the
advance width of each code in texture pixels.

The renderer draws a glyph from its cell's top-left corner, as wide as its
advance, and steps lines by 0.7 of the cell height; so every glyph starts at
the cell's left edge, its baseline sits at the font's ascent below the cell
top, and no ink is allowed outside [0, advance) x [0, cell).

    make_font.py FONTFILE SIZE CELL OUT.png OUT.dat [--space-em E] [--tracking T]
"""

import argparse
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFont

GRID = 16
CODES = 256
# Windows-1252 leaves these five codes unassigned.
UNASSIGNED = {0x81, 0x8D, 0x8F, 0x90, 0x9D}
FALLBACK_FONTS = {
    False: "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    True: "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
}


def character_of(code):
    """The Unicode character of a Windows-1252 code, or None for codes that
    draw nothing (controls, DEL and the unassigned codes)."""
    if code < 32 or code == 127 or code in UNASSIGNED:
        return None
    return bytes([code]).decode("cp1252")


def glyph_image(font, text):
    mask = font.getmask(text, mode="L")
    image = Image.new("L", mask.size)
    image.putdata(list(mask))
    return image


def is_missing(font, char, notdef):
    """True when the font draws its .notdef box for the character."""
    glyph = glyph_image(font, char)
    if glyph.size != notdef.size or glyph.size == (0, 0):
        return False
    return ImageChops.difference(glyph, notdef).getbbox() is None


class Glyph:
    def __init__(self, font, char, tracking):
        left, _, right, _ = font.getbbox(char, anchor="ls")
        self.shift = max(0, -left)
        advance = round(font.getlength(char)) + self.shift + tracking
        self.width = max(advance, right + self.shift)


def render(font_path, size, cell, space_em, tracking, bold_fallback):
    font = ImageFont.truetype(font_path, size)
    fallback = ImageFont.truetype(FALLBACK_FONTS[bold_fallback], size)
    notdef = glyph_image(font, "\uffff")
    ascent, descent = font.getmetrics()
    if ascent + descent > cell:
        sys.exit(f"{size}px of {font_path} needs {ascent + descent}px, more than the {cell}px cell")

    space_width = round(size * space_em) if space_em else round(font.getlength(" "))
    sheet = Image.new("L", (GRID * cell, GRID * cell), 0)
    widths = []
    for code in range(CODES):
        char = character_of(code)
        if char is None:
            # Controls and line breaks must not move the pen; unassigned codes
            # leave a gap like a blank so that a stray byte stays visible.
            widths.append(space_width if code in UNASSIGNED else 0)
            continue
        if char in (" ", "\u00a0"):
            widths.append(space_width)
            continue
        face = fallback if is_missing(font, char, notdef) else font
        glyph = Glyph(face, char, tracking)
        canvas = Image.new("L", (max(cell, glyph.width), cell), 0)
        ImageDraw.Draw(canvas).text((glyph.shift, ascent), char, fill=255, font=face, anchor="ls")
        # Clip to the drawn quad so no ink bleeds into a neighbour cell; the
        # rare glyph wider than a cell (a per-mille sign) is squeezed into it.
        width = min(glyph.width, cell, 127)
        canvas = canvas.crop((0, 0, glyph.width, cell))
        if width < glyph.width:
            canvas = canvas.resize((width, cell), Image.LANCZOS)
        sheet.paste(canvas, ((code % GRID) * cell, (code // GRID) * cell))
        widths.append(width)

    bitmap = Image.merge("RGBA", [Image.new("L", sheet.size, 255)] * 3 + [sheet])
    metrics = bytes(w & 0xFF for w in widths)
    return bitmap, metrics


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("font")
    parser.add_argument("size", type=int, help="font size in pixels")
    parser.add_argument("cell", type=int, help="cell width and height in pixels")
    parser.add_argument("bitmap")
    parser.add_argument("metrics")
    parser.add_argument("--space-em", type=float, default=0.0, help="blank width as a fraction of the size (default: the font's own)")
    parser.add_argument("--tracking", type=int, default=0, help="extra pixels after every glyph")
    parser.add_argument("--bold", action="store_true", help="use the bold fallback face for missing glyphs")
    args = parser.parse_args()

    bitmap, metrics = render(args.font, args.size, args.cell, args.space_em, args.tracking, args.bold)
    bitmap.save(args.bitmap, optimize=True)
    with open(args.metrics, "wb") as out:
        out.write(metrics)


if __name__ == "__main__":
    main()
