"""Drawing helpers shared by the cover looks: fonts, colours, gradients,
grain, fitted text blocks and a few flat shapes. Covers are painted at four
times their size (S x S) and shrunk at the end."""

import colorsys
import math
from dataclasses import dataclass

from PIL import Image, ImageChops, ImageDraw, ImageFont

SIZE = 115
SCALE = 4
S = SIZE * SCALE
# The record's label shows the cover through the disc of
# data/images/record_mask.png (radius 26 of 115, in the middle): the part of
# a cover a player matches a falling record by, so each look puts its motif
# there.
C = S // 2
PER_GENRE = 30

DEJAVU = "/usr/share/fonts/truetype/dejavu/"
LIBERATION = "/usr/share/fonts/truetype/liberation2/"
CANTARELL = "/usr/share/fonts/opentype/cantarell/"
FONTS = {
    "sans-bold": DEJAVU + "DejaVuSans-Bold.ttf",
    "mono": DEJAVU + "DejaVuSansMono.ttf",
    "mono-bold": DEJAVU + "DejaVuSansMono-Bold.ttf",
    "serif": LIBERATION + "LiberationSerif-Regular.ttf",
    "serif-bold": LIBERATION + "LiberationSerif-Bold.ttf",
    "serif-italic": LIBERATION + "LiberationSerif-Italic.ttf",
    "condensed": LIBERATION + "LiberationSans-Bold.ttf",
    "narrow": LIBERATION + "LiberationSans-Regular.ttf",
    "round": CANTARELL + "Cantarell-ExtraBold.otf",
    "round-bold": CANTARELL + "Cantarell-Bold.otf",
}
_font_cache = {}


def font(name, size):
    key = (name, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONTS[name], size)
    return _font_cache[key]


# --- colour ------------------------------------------------------------------

def rgb(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, max(0, min(1, s)), max(0, min(1, v)))
    return (int(r * 255), int(g * 255), int(b * 255))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


@dataclass(frozen=True)
class Album:
    """What a look paints: the names, the album's index k in its genre, and
    a variant, the number of the retry when an earlier try's label came out
    too close to another label of the genre."""
    artist: str
    title: str
    k: int
    variant: int = 0

    def plan(self, layouts):
        """Layout, hue and turn (k // layouts) of the cover: the layouts take
        turns, and the covers that share a layout get hues spread evenly
        round the wheel, so no two labels of a genre share both shape and
        colour. A variant nudges the hue."""
        turn = self.k // layouts
        turns = -(-PER_GENRE // layouts)
        hue = (turn / turns + (self.k % layouts) * 0.382 + self.variant * 0.045) % 1.0
        return self.k % layouts, hue, turn


# --- surfaces ----------------------------------------------------------------

def vertical_gradient(size, stops):
    """stops: [(position 0..1, colour)]"""
    w, h = size
    img = Image.new("RGB", size)
    draw = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                draw.line([(0, y), (w, y)], fill=mix(c0, c1, (t - p0) / max(1e-6, p1 - p0)))
                break
    return img


def grain(img, random_, amount=10):
    """Film grain / print texture from the seeded random source."""
    side = S // 4
    noise = Image.new("L", (side, side))
    noise.putdata([max(0, min(255, int(random_.gauss(128, amount)))) for _ in range(side * side)])
    noise = noise.resize((S, S), Image.BICUBIC).convert("RGB")
    return ImageChops.overlay(img, noise)


def rays(draw, cx, cy, count, colours, length=900, phase=0.0):
    """A sunburst of count wedges round (cx, cy), coloured in turn."""
    for k in range(count):
        a0 = phase + k * 2 * math.pi / count
        a1 = a0 + 2 * math.pi / count
        draw.polygon([(cx, cy), (cx + length * math.cos(a0), cy + length * math.sin(a0)),
                      (cx + length * math.cos(a1), cy + length * math.sin(a1))], fill=colours[k % len(colours)])


def disc(draw, cx, cy, r, fill, outline=None, width=1):
    draw.ellipse([cx - r, cy - r, cx + r, cy + r], fill=fill, outline=outline, width=width)


def rotated_layer(paint_, angle, cx=C, cy=C):
    """An RGBA layer painted by paint_(draw) and turned by angle degrees about
    (cx, cy)."""
    layer = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    paint_(ImageDraw.Draw(layer))
    return layer.rotate(angle, resample=Image.BICUBIC, center=(cx, cy))


# --- shapes ------------------------------------------------------------------

def star(draw, cx, cy, r_out, r_in, points, fill, rotation=-math.pi / 2):
    draw.polygon(star_points(cx, cy, r_out, r_in, points, rotation), fill=fill)


def star_points(cx, cy, r_out, r_in, points, rotation=-math.pi / 2):
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = rotation + k * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(draw, cx, cy, r, fill):
    star(draw, cx, cy, r, r * 0.18, 4, fill, rotation=0)


def heart(draw, cx, cy, r, fill):
    draw.ellipse([cx - r, cy - r * 0.8, cx, cy + r * 0.2], fill=fill)
    draw.ellipse([cx, cy - r * 0.8, cx + r, cy + r * 0.2], fill=fill)
    draw.polygon([(cx - r * 0.97, cy - r * 0.15), (cx + r * 0.97, cy - r * 0.15), (cx, cy + r)], fill=fill)


def halftone(draw, box, colour, step, radius_at):
    x0, y0, x1, y1 = box
    for y in range(int(y0), int(y1), step):
        for x in range(int(x0) + (step // 2 if (y // step) % 2 else 0), int(x1), step):
            r = radius_at(x, y)
            if r > 0.5:
                draw.ellipse([x - r, y - r, x + r, y + r], fill=colour)


# --- text --------------------------------------------------------------------

def wrap(text, fnt, width):
    words = text.split()
    lines = []
    line = ""
    for w in words:
        trial = (line + " " + w).strip()
        if fnt.getlength(trial) <= width or not line:
            line = trial
        else:
            lines.append(line)
            line = w
    if line:
        lines.append(line)
    return lines


def fit(text, face, width, height, largest, smallest=24, max_lines=3, spacing=1.05):
    """The largest size at which the text wraps into the box."""
    for size in range(largest, smallest - 1, -2):
        fnt = font(face, size)
        lines = wrap(text, fnt, width)
        line_h = size * spacing
        if len(lines) <= max_lines and line_h * len(lines) <= height and all(fnt.getlength(l) <= width for l in lines):
            return fnt, lines, line_h
    fnt = font(face, smallest)
    return fnt, wrap(text, fnt, width)[:max_lines], smallest * spacing


def text_block(draw, text, face, box, fill, align="left", largest=80, smallest=22, max_lines=3, valign="top",
               shadow=None, outline=None, upper=False, spacing=1.05):
    x0, y0, x1, y1 = box
    if upper:
        text = text.upper()
    fnt, lines, line_h = fit(text, face, x1 - x0, y1 - y0, largest, smallest, max_lines, spacing)
    total = line_h * len(lines)
    y = y0 if valign == "top" else (y1 - total if valign == "bottom" else y0 + (y1 - y0 - total) / 2)
    for line in lines:
        w = fnt.getlength(line)
        x = x0 if align == "left" else (x1 - w if align == "right" else x0 + (x1 - x0 - w) / 2)
        if shadow:
            draw.text((x + shadow[0], y + shadow[1]), line, font=fnt, fill=shadow[2])
        if outline:
            draw.text((x, y), line, font=fnt, fill=fill, stroke_width=outline[0], stroke_fill=outline[1])
        else:
            draw.text((x, y), line, font=fnt, fill=fill)
        y += line_h
    return y


def initial(name):
    """The first letter of a name's distinctive part ("The Rusted Anvils": R)."""
    for prefix in ("The ", "MC ", "DJ ", "Lil "):
        if name.startswith(prefix):
            name = name[len(prefix):]
    return name[:1].upper()
