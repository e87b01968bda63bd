#!/usr/bin/env python3
"""Paints the album covers bundled for offline play: for each of the eight
genres a shelf of covers in that genre's own look, and a set of rare records
(a genre look in a gold frame with a seal). Each is a 115 x 115 JPEG at
quality 100, named "Artist - Album - ASIN.jpg" as the covers service names
its cache files, with invented artists, titles and ASIN-like ids.

    make_covers.py STATIC_COVERS_FOLDER"""

import colorsys
import math
import pathlib
import random
import sys
import zlib

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

import names

SIZE = 115
SCALE = 4
S = SIZE * SCALE
PER_GENRE = 30
GENRES = ["rock", "jazz", "disco", "hiphop", "country", "reggae", "techno", "classical"]
FORBIDDEN = '/\\:*?"<>|'

DEJAVU = "/usr/share/fonts/truetype/dejavu/"
LIBERATION = "/usr/share/fonts/truetype/liberation2/"
CANTARELL = "/usr/share/fonts/opentype/cantarell/"
FONTS = {
    "sans": DEJAVU + "DejaVuSans.ttf",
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
    "light": CANTARELL + "Cantarell-Light.otf",
}
_font_cache = {}


def font(name, size):
    key = (name, size)
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(FONTS[name], size)
    return _font_cache[key]


# --- file names --------------------------------------------------------------

def cover_file_name(artist, title, asin):
    """The covers service's rule: artist cut to 25 characters and title to
    40, hyphens turned into blanks, joined by " - ", forbidden characters
    blanked."""
    parts = [artist[:25], title[:40], asin]
    name = " - ".join(p.replace("-", " ") for p in parts) + ".jpg"
    for ch in FORBIDDEN:
        name = name.replace(ch, " ")
    return name


def make_asin(random_, used):
    alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ0123456789"
    while True:
        asin = "B0" + "".join(random_.choice(alphabet) for _ in range(8))
        if asin not in used:
            used.add(asin)
            return asin


# --- drawing helpers -----------------------------------------------------------

def rgb(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, max(0, min(1, s)), max(0, min(1, v)))
    return (int(r * 255), int(g * 255), int(b * 255))


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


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


def star(draw, cx, cy, r_out, r_in, points, fill, rotation=-math.pi / 2):
    pts = []
    for k in range(points * 2):
        r = r_out if k % 2 == 0 else r_in
        a = rotation + k * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    draw.polygon(pts, fill=fill)


def sparkle(draw, cx, cy, r, fill):
    star(draw, cx, cy, r, r * 0.18, 4, fill, rotation=0)


def halftone(draw, box, colour, step, radius_at):
    x0, y0, x1, y1 = box
    for y in range(int(y0), int(y1), step):
        for x in range(int(x0) + (step // 2 if (y // step) % 2 else 0), int(x1), step):
            r = radius_at(x, y)
            if r > 0.5:
                draw.ellipse([x - r, y - r, x + r, y + r], fill=colour)


# --- rock ----------------------------------------------------------------------

ROCK_PALETTES = [((18, 18, 20), (200, 30, 35), (240, 235, 225)), ((35, 35, 38), (250, 200, 30), (245, 245, 240)),
                 ((110, 15, 20), (15, 15, 15), (240, 225, 200)), ((20, 28, 55), (245, 120, 30), (240, 240, 240)),
                 ((240, 232, 215), (20, 20, 20), (200, 30, 35)), ((40, 60, 45), (230, 220, 60), (245, 245, 235))]


def rock(img, draw, r, artist, title):
    bg, accent, ink = r.choice(ROCK_PALETTES)
    draw.rectangle([0, 0, S, S], fill=bg)
    layout = r.randrange(3)
    if layout == 0:
        for k in range(r.randint(2, 4)):
            off = r.randint(-200, 300)
            width = r.randint(25, 70)
            draw.polygon([(off, S), (off + width, S), (off + width + S, 0), (off + S, 0)], fill=accent if k % 2 == 0 else ink)
        bolt_x, bolt_y = r.randint(250, 380), r.randint(60, 140)
        draw.polygon([(bolt_x, bolt_y), (bolt_x - 70, bolt_y + 150), (bolt_x - 20, bolt_y + 150), (bolt_x - 60, bolt_y + 280),
                      (bolt_x + 50, bolt_y + 100), (bolt_x, bolt_y + 100), (bolt_x + 40, bolt_y)], fill=ink, outline=bg, width=6)
        text_block(draw, artist, "condensed", (24, 20, 300, 150), accent if accent != bg else ink, largest=60, upper=True,
                   outline=(4, bg))
        text_block(draw, title, "sans-bold", (24, 300, S - 24, S - 24), ink, largest=54, valign="bottom", upper=True,
                   outline=(5, bg))
    elif layout == 1:
        cx, cy = r.randint(140, 320), r.randint(140, 320)
        for k, rad in enumerate(range(420, 0, -45)):
            draw.ellipse([cx - rad, cy - rad, cx + rad, cy + rad], fill=accent if k % 2 == 0 else bg)
        draw.rectangle([0, 170, S, 290], fill=ink)
        text_block(draw, artist, "condensed", (20, 175, S - 20, 285), bg, align="center", largest=84, max_lines=2,
                   valign="middle", upper=True)
        text_block(draw, title, "sans-bold", (20, 380, S - 20, S - 20), ink, align="center", largest=40, max_lines=2,
                   valign="bottom", outline=(4, bg))
    else:
        for row in range(6):
            y = S - row * 40
            colour = mix(accent, (255, 220, 80), row / 6)
            for k in range(0, S + 60, 60):
                h = r.randint(60, 140)
                draw.polygon([(k - 40, y), (k + 40, y), (k + r.randint(-15, 15), y - h)], fill=colour)
        draw.rectangle([24, 24, S - 24, 150], fill=ink, outline=accent, width=8)
        text_block(draw, artist, "condensed", (40, 34, S - 40, 142), bg, align="center", largest=70, max_lines=2,
                   valign="middle", upper=True)
        text_block(draw, title, "sans-bold", (30, 170, S - 30, 300), ink, align="center", largest=48,
                   outline=(5, bg))
    return grain(img, r)


# --- jazz ----------------------------------------------------------------------

JAZZ_PALETTES = [((25, 45, 90), (120, 190, 230), (245, 240, 230)), ((215, 165, 40), (25, 25, 25), (250, 245, 235)),
                 ((20, 110, 115), (240, 140, 60), (245, 235, 215)), ((120, 30, 45), (240, 160, 170), (250, 240, 235)),
                 ((35, 80, 50), (200, 220, 90), (245, 245, 230)), ((235, 225, 205), (30, 60, 110), (200, 70, 40))]


def silhouette(draw, x, y, scale, colour):
    """A player with a horn, as flat shapes."""
    draw.ellipse([x - 28 * scale, y - 28 * scale, x + 28 * scale, y + 28 * scale], fill=colour)
    draw.polygon([(x - 55 * scale, y + 40 * scale), (x + 55 * scale, y + 40 * scale), (x + 75 * scale, y + 220 * scale),
                  (x - 75 * scale, y + 220 * scale)], fill=colour)
    draw.line([(x + 20 * scale, y + 20 * scale), (x + 90 * scale, y + 130 * scale)], fill=colour, width=int(14 * scale))
    draw.ellipse([x + 70 * scale, y + 110 * scale, x + 120 * scale, y + 160 * scale], fill=colour)


def jazz(img, draw, r, artist, title):
    bg, accent, ink = r.choice(JAZZ_PALETTES)
    draw.rectangle([0, 0, S, S], fill=bg)
    layout = r.randrange(3)
    if layout == 0:
        photo = (r.randint(180, 220), 30, S - 30, r.randint(260, 300))
        draw.rectangle(photo, fill=accent)
        halftone(draw, photo, mix(accent, bg, 0.6), 12,
                 lambda x, y: 5.5 * (1 - abs((x - photo[0]) / (photo[2] - photo[0]) - 0.5) * 1.4))
        silhouette(draw, (photo[0] + photo[2]) / 2 - 20, photo[1] + 60, 0.85, bg)
        text_block(draw, title.lower(), "sans-bold", (28, photo[3] + 20, S - 28, S - 70), ink, largest=72, max_lines=2,
                   spacing=0.95)
        text_block(draw, artist, "narrow", (28, S - 62, S - 28, S - 24), accent, largest=30, max_lines=1)
        text_block(draw, max(artist.split(), key=len).lower(), "sans-bold", (28, 30, photo[0] - 14, photo[3]), ink, largest=44,
                   max_lines=1)
    elif layout == 1:
        y = 0
        colours = [bg, accent, ink, mix(bg, accent, 0.5)]
        while y < S:
            h = r.randint(30, 110)
            draw.rectangle([0, y, S, y + h], fill=colours[r.randrange(len(colours))])
            y += h
        draw.rectangle([30, 30, S - 30, S - 30], fill=bg)
        for k in range(4):
            draw.line([(30, 150 + k * 14), (S - 30, 150 + k * 14)], fill=accent, width=4)
        text_block(draw, artist.upper(), "condensed", (50, 48, S - 50, 140), ink, largest=50, max_lines=2)
        text_block(draw, title, "serif-italic", (50, 220, S - 50, S - 50), accent, largest=64, max_lines=3, valign="bottom")
    else:
        cx, cy, rad = r.randint(260, 330), r.randint(140, 200), r.randint(110, 150)
        draw.ellipse([cx - rad, cy - rad, cx + rad, cy + rad], fill=(20, 20, 20))
        for k in range(6, rad, 10):
            draw.ellipse([cx - k, cy - k, cx + k, cy + k], outline=(45, 45, 45), width=2)
        draw.ellipse([cx - rad // 3, cy - rad // 3, cx + rad // 3, cy + rad // 3], fill=accent)
        draw.rectangle([0, S - 170, S, S], fill=ink)
        text_block(draw, title, "sans-bold", (30, S - 160, S - 30, S - 60), bg, largest=56, max_lines=2)
        text_block(draw, artist, "narrow", (30, S - 56, S - 30, S - 20), bg, largest=30, max_lines=1)
        text_block(draw, "in concert" if r.random() < 0.5 else "stereo", "serif-italic", (30, 30, 200, 80), ink,
                   largest=34, max_lines=1)
    return grain(img, r)


# --- disco ---------------------------------------------------------------------

def disco(img, draw, r, artist, title):
    h0 = r.random()
    top, mid, bottom = rgb(h0, 0.8, 0.35), rgb(h0 + 0.12, 0.85, 0.85), rgb(h0 + 0.25, 0.9, 1.0)
    sky = vertical_gradient((S, S), [(0, top), (0.55, mid), (1, bottom)])
    img.paste(sky)
    cx, cy = S / 2 + r.randint(-60, 60), S * r.choice([0.35, 0.45, 1.05])
    rays = r.choice([18, 24, 30])
    for k in range(rays):
        a0 = k * 2 * math.pi / rays
        a1 = a0 + math.pi / rays
        draw.polygon([(cx, cy), (cx + 900 * math.cos(a0), cy + 900 * math.sin(a0)),
                      (cx + 900 * math.cos(a1), cy + 900 * math.sin(a1))], fill=rgb(h0 + 0.1, 0.6, 1.0))
    img.paste(Image.blend(img, sky, 0.55))
    draw = ImageDraw.Draw(img)
    bx, by, br = r.randint(140, 320), r.randint(110, 200), r.randint(70, 105)
    draw.line([(bx, 0), (bx, by - br)], fill=(230, 230, 230), width=4)
    draw.ellipse([bx - br, by - br, bx + br, by + br], fill=(150, 150, 170))
    tile = 16
    for ty in range(by - br, by + br, tile):
        for tx in range(bx - br, bx + br, tile):
            if (tx + tile / 2 - bx) ** 2 + (ty + tile / 2 - by) ** 2 < br * br:
                shade = 120 + int(120 * max(0.0, 1 - math.hypot(tx - bx + br * 0.4, ty - by + br * 0.4) / (br * 1.6)))
                shade = min(255, shade + r.randint(-25, 25))
                draw.rectangle([tx + 1, ty + 1, tx + tile - 2, ty + tile - 2], fill=(shade, shade, min(255, shade + 15)))
    for _ in range(r.randint(5, 9)):
        sparkle(draw, r.randint(20, S - 20), r.randint(20, S - 20), r.randint(10, 26), (255, 255, 240))
    face = r.choice(["round", "round-bold"])
    text_block(draw, title, face, (24, S - 190, S - 24, S - 70), (255, 250, 235), align="center", largest=66,
               max_lines=2, valign="bottom", outline=(6, rgb(h0, 0.9, 0.3)))
    text_block(draw, artist, "round-bold", (24, S - 66, S - 24, S - 20), rgb(h0 + 0.5, 0.4, 1.0), align="center",
               largest=34, max_lines=1, outline=(3, rgb(h0, 0.9, 0.25)))
    return img


# --- hip hop -----------------------------------------------------------------------

def hiphop(img, draw, r, artist, title):
    wall = r.choice([(120, 60, 50), (70, 70, 78), (150, 130, 110), (40, 40, 45)])
    draw.rectangle([0, 0, S, S], fill=mix(wall, (0, 0, 0), 0.35))
    for row in range(0, S, 36):
        offset = 0 if (row // 36) % 2 == 0 else 40
        for col in range(-80, S, 80):
            shade = mix(wall, (255, 255, 255), r.uniform(-0.05, 0.12)) if r.random() < 0.9 else wall
            draw.rectangle([col + offset + 3, row + 3, col + offset + 77, row + 33], fill=shade)
    paint = [rgb(r.random(), 0.85, 1.0) for _ in range(3)]
    spray = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    sd = ImageDraw.Draw(spray)
    for _ in range(r.randint(3, 5)):
        cx, cy, rad = r.randint(40, S - 40), r.randint(40, S - 40), r.randint(50, 120)
        sd.ellipse([cx - rad, cy - rad, cx + rad, cy + rad], fill=r.choice(paint) + (200,))
        for _ in range(60):
            a = r.uniform(0, 2 * math.pi)
            d = rad + r.expovariate(1 / 18)
            px, py = cx + d * math.cos(a), cy + d * math.sin(a)
            sd.ellipse([px - 3, py - 3, px + 3, py + 3], fill=r.choice(paint) + (200,))
    spray = spray.filter(ImageFilter.GaussianBlur(3))
    img.paste(spray, (0, 0), spray)
    draw = ImageDraw.Draw(img)
    if r.random() < 0.5:
        x0, y0 = r.randint(40, 120), r.randint(40, 90)
        draw.rounded_rectangle([x0, y0, x0 + 260, y0 + 150], 14, fill=(30, 30, 30), outline=(220, 220, 220), width=5)
        for k in (0, 1):
            cx = x0 + 70 + k * 120
            draw.ellipse([cx - 38, y0 + 52, cx + 38, y0 + 128], fill=(90, 90, 90), outline=(230, 230, 230), width=4)
            draw.ellipse([cx - 12, y0 + 78, cx + 12, y0 + 102], fill=(20, 20, 20))
        draw.rectangle([x0 + 20, y0 + 14, x0 + 240, y0 + 40], fill=paint[0])
    text_block(draw, title, "sans-bold", (24, 230, S - 24, S - 80), (255, 255, 255), largest=70, max_lines=2,
               valign="bottom", upper=True, shadow=(8, 8, (0, 0, 0)), outline=(3, (0, 0, 0)))
    tag = (S - 30 - 250, S - 72, S - 30, S - 26)
    draw.rectangle(tag, fill=(250, 240, 60), outline=(0, 0, 0), width=4)
    text_block(draw, artist, "condensed", (tag[0] + 10, tag[1] + 4, tag[2] - 10, tag[3] - 2), (0, 0, 0),
               align="center", largest=32, max_lines=1, valign="middle", upper=True)
    return grain(img, r, amount=7)


# --- country ---------------------------------------------------------------------

def country(img, draw, r, artist, title):
    layout = r.randrange(2)
    cream = (245, 230, 200)
    brown = (70, 40, 25)
    if layout == 0:
        h0 = r.uniform(0.0, 0.08)
        img.paste(vertical_gradient((S, S), [(0, rgb(h0 + 0.75, 0.5, 0.45)), (0.45, rgb(h0 + 0.95, 0.6, 0.9)),
                                             (0.7, rgb(h0 + 0.08, 0.8, 1.0))]))
        draw = ImageDraw.Draw(img)
        sy = r.randint(230, 290)
        draw.ellipse([S / 2 - 80, sy - 80, S / 2 + 80, sy + 80], fill=(255, 230, 150))
        for k, colour in enumerate([(90, 55, 50), (60, 35, 35), (35, 22, 22)]):
            base = 300 + k * 45
            pts = [(0, S)]
            for x in range(0, S + 40, 40):
                pts.append((x, base - 40 * math.sin(x / 90.0 + k * 2 + r.random())))
            pts.append((S, S))
            draw.polygon(pts, fill=colour)
        for x in range(20, S, 70):
            draw.rectangle([x, S - 80, x + 10, S - 20], fill=(25, 15, 12))
        draw.line([(0, S - 65), (S, S - 62)], fill=(25, 15, 12), width=5)
        text_block(draw, artist, "serif-bold", (30, 26, S - 30, 100), cream, align="center", largest=46, max_lines=2,
                   shadow=(3, 3, brown))
        text_block(draw, title, "serif-italic", (30, 104, S - 30, 200), (255, 245, 225), align="center", largest=50,
                   max_lines=2, shadow=(3, 3, brown))
    else:
        wood = r.choice([(150, 95, 55), (120, 75, 45), (175, 120, 70)])
        for x in range(0, S, 92):
            plank = mix(wood, (0, 0, 0), r.uniform(0.0, 0.2))
            draw.rectangle([x, 0, x + 90, S], fill=plank)
            for k in range(10):
                gx = x + r.randint(6, 84)
                draw.line([(gx, 0), (gx + r.randint(-8, 8), S)], fill=mix(plank, (0, 0, 0), 0.25), width=2)
        draw.rectangle([22, 22, S - 22, S - 22], outline=cream, width=8)
        draw.rectangle([36, 36, S - 36, S - 36], outline=cream, width=3)
        star(draw, S / 2, 120, 50, 20, 5, cream)
        text_block(draw, title, "serif-bold", (50, 190, S - 50, 340), cream, align="center", largest=58, max_lines=3,
                   valign="middle", shadow=(3, 3, brown))
        text_block(draw, artist, "serif-italic", (50, 350, S - 50, S - 50), cream, align="center", largest=38,
                   max_lines=2, valign="middle")
    return grain(img, r, amount=8)


# --- reggae ------------------------------------------------------------------------

def reggae(img, draw, r, artist, title):
    red, gold, green = (200, 35, 40), (250, 200, 30), (30, 140, 60)
    layout = r.randrange(2)
    if layout == 0:
        for k, colour in enumerate([red, gold, green]):
            draw.rectangle([0, k * S / 3, S, (k + 1) * S / 3], fill=colour)
        draw.ellipse([S / 2 - 110, S / 2 - 110, S / 2 + 110, S / 2 + 110], fill=(20, 20, 20))
        for k in range(12):
            a = k * math.pi / 6
            draw.line([(S / 2, S / 2), (S / 2 + 100 * math.cos(a), S / 2 + 100 * math.sin(a))], fill=gold, width=6)
        draw.ellipse([S / 2 - 50, S / 2 - 50, S / 2 + 50, S / 2 + 50], fill=gold)
    else:
        draw.rectangle([0, 0, S, S], fill=(20, 20, 20))
        cx, cy = S / 2, S * 0.95
        for k in range(24):
            a0 = math.pi + k * math.pi / 24
            a1 = a0 + math.pi / 24
            draw.polygon([(cx, cy), (cx + 700 * math.cos(a0), cy + 700 * math.sin(a0)),
                          (cx + 700 * math.cos(a1), cy + 700 * math.sin(a1))], fill=[red, gold, green][k % 3])
        px = r.randint(60, 120)
        draw.line([(px, S), (px + 30, 200)], fill=(20, 20, 20), width=16)
        for k in range(6):
            a = -math.pi / 2 + (k - 2.5) * 0.55
            draw.polygon([(px + 30, 200), (px + 30 + 120 * math.cos(a - 0.12), 200 + 120 * math.sin(a - 0.12) + 30),
                          (px + 30 + 130 * math.cos(a), 200 + 130 * math.sin(a) + 40),
                          (px + 30 + 120 * math.cos(a + 0.12), 200 + 120 * math.sin(a + 0.12) + 30)], fill=(20, 20, 20))
    text_block(draw, title, "round", (26, 24, S - 26, 140), (255, 255, 255), align="center", largest=58, max_lines=2,
               outline=(6, (20, 20, 20)))
    text_block(draw, artist, "round-bold", (26, S - 80, S - 26, S - 22), gold, align="center", largest=38,
               max_lines=1, valign="bottom", outline=(5, (20, 20, 20)))
    return grain(img, r, amount=6)


# --- techno ----------------------------------------------------------------------------

def techno(img, draw, r, artist, title):
    bg = r.choice([(8, 8, 16), (12, 14, 20), (20, 8, 30), (5, 20, 25)])
    neon = rgb(r.choice([0.5, 0.83, 0.92, 0.33, 0.55]), 0.9, 1.0)
    neon2 = rgb(r.random(), 0.9, 1.0)
    draw.rectangle([0, 0, S, S], fill=bg)
    glow = Image.new("RGB", (S, S), (0, 0, 0))
    gd = ImageDraw.Draw(glow)
    layout = r.randrange(3)
    horizon = r.randint(190, 250)
    if layout == 0:
        for k in range(-12, 13):
            gd.line([(S / 2 + k * 18, horizon), (S / 2 + k * 120, S)], fill=neon, width=3)
        y = horizon
        step = 6
        while y < S:
            gd.line([(0, y), (S, y)], fill=neon, width=3)
            step *= 1.35
            y += step
        gd.ellipse([S / 2 - 90, horizon - 150, S / 2 + 90, horizon + 30], outline=neon2, width=6)
    elif layout == 1:
        for _ in range(14):
            x, y = r.randint(0, S), r.randint(0, S)
            pts = [(x, y)]
            for _ in range(4):
                if r.random() < 0.5:
                    x += r.choice([-1, 1]) * r.randint(40, 140)
                else:
                    y += r.choice([-1, 1]) * r.randint(40, 140)
                pts.append((x, y))
            gd.line(pts, fill=neon, width=4)
            gd.ellipse([x - 8, y - 8, x + 8, y + 8], fill=neon2)
    else:
        for k in range(5):
            amp, freq, phase = r.randint(20, 70), r.uniform(0.01, 0.04), r.uniform(0, 6)
            base = 120 + k * 55
            gd.line([(x, base + amp * math.sin(x * freq + phase)) for x in range(0, S + 8, 8)],
                    fill=neon if k % 2 == 0 else neon2, width=4)
    blurred = glow.filter(ImageFilter.GaussianBlur(6))
    img.paste(ImageChops.add(img, ImageChops.add(blurred, glow)))
    shade = Image.new("L", (S, S), 0)
    ImageDraw.Draw(shade).rectangle([0, S - 166, S, S], fill=190)
    img.paste(Image.new("RGB", (S, S), bg), (0, 0), shade)
    draw = ImageDraw.Draw(img)
    text_block(draw, artist.upper(), "mono-bold", (26, 24, S - 26, 110), (245, 245, 245), largest=46, max_lines=2)
    text_block(draw, title.upper(), "mono", (26, S - 150, S - 26, S - 50), neon, largest=40, max_lines=2,
               valign="bottom")
    code = "".join(r.choice("0123456789ABCDEF") for _ in range(6))
    draw.text((26, S - 44), f"CAT {code}  33 RPM", font=font("mono", 22), fill=(150, 150, 160))
    return img


# --- classical ------------------------------------------------------------------------

def classical(img, draw, r, artist, title):
    palettes = [((242, 233, 212), (120, 30, 40), (170, 130, 60)), ((30, 40, 70), (240, 225, 190), (200, 165, 80)),
                ((95, 20, 35), (245, 230, 200), (210, 175, 90)), ((236, 238, 232), (30, 60, 60), (160, 130, 70)),
                ((25, 55, 45), (240, 230, 205), (200, 170, 90))]
    bg, ink, gold = r.choice(palettes)
    draw.rectangle([0, 0, S, S], fill=bg)
    draw.rectangle([18, 18, S - 18, S - 18], outline=gold, width=6)
    draw.rectangle([30, 30, S - 30, S - 30], outline=gold, width=2)
    for cx, cy in ((30, 30), (S - 30, 30), (30, S - 30), (S - 30, S - 30)):
        star(draw, cx, cy, 16, 6, 4, gold, rotation=0)
    layout = r.randrange(2)
    if layout == 0:
        draw.ellipse([S / 2 - 80, 60, S / 2 + 80, 250], fill=mix(bg, ink, 0.15), outline=gold, width=5)
        cx = S / 2
        draw.ellipse([cx - 32, 100, cx + 32, 168], fill=ink)
        draw.pieslice([cx - 70, 160, cx + 70, 300], 180, 360, fill=ink)
        draw.rectangle([cx - 70, 229, cx + 70, 236], fill=mix(bg, ink, 0.15))
        y = 270
    else:
        cx = S / 2
        draw.arc([cx - 70, 60, cx + 70, 240], 200, 340, fill=gold, width=10)
        draw.line([(cx - 62, 110), (cx - 40, 240)], fill=gold, width=10)
        draw.line([(cx + 62, 110), (cx + 40, 240)], fill=gold, width=10)
        draw.line([(cx - 44, 230), (cx + 44, 230)], fill=gold, width=10)
        for k in range(5):
            draw.line([(cx - 24 + k * 12, 100), (cx - 24 + k * 12, 228)], fill=ink, width=3)
        y = 265
    text_block(draw, artist.upper(), "serif", (50, y, S - 50, y + 70), ink, align="center", largest=34, max_lines=2)
    text_block(draw, title, "serif-italic", (50, y + 74, S - 50, S - 44), ink, align="center", largest=44, max_lines=3,
               valign="middle")
    return grain(img, r, amount=5)


STYLES = {"rock": rock, "jazz": jazz, "disco": disco, "hiphop": hiphop, "country": country, "reggae": reggae,
          "techno": techno, "classical": classical}


# --- rare: a genre look in a gold frame with a seal ------------------------------------------

def rare(img, draw, r, artist, title, style):
    """A genre cover set into a gold plaque whose top band reads RARE."""
    inner = STYLES[style](img, draw, r, artist, title).resize((S - 92, S - 92), Image.LANCZOS)
    plaque = Image.new("RGB", (S, S))
    pd = ImageDraw.Draw(plaque)
    for y in range(S):
        t = 0.5 + 0.5 * math.sin(y / 31.0 + 1.0)
        pd.line([(0, y), (S, y)], fill=mix((160, 112, 35), (255, 222, 120), t))
    left, top = 46, 70
    plaque.paste(inner, (left, top))
    pd.rectangle([left - 4, top - 4, left + inner.width + 3, top + inner.height + 3], outline=(95, 62, 15), width=4)
    pd.text((S / 2, 36), "RARE", font=font("round", 46), fill=(85, 50, 8), anchor="mm")
    for side in (-1, 1):
        star(pd, S / 2 + side * 110, 36, 18, 7, 5, (85, 50, 8))
        star(pd, S / 2 + side * 165, 36, 11, 4, 5, (85, 50, 8))
    sheen = Image.new("L", (S, S), 0)
    x = r.randint(120, 340)
    ImageDraw.Draw(sheen).polygon([(x, 0), (x + 60, 0), (x - 140, S), (x - 200, S)], fill=55)
    plaque.paste(Image.new("RGB", (S, S), (255, 255, 255)), (0, 0), sheen.filter(ImageFilter.GaussianBlur(12)))
    return plaque


def paint(genre, artist, title, seed, style=None):
    r = random.Random(seed)
    img = Image.new("RGB", (S, S))
    draw = ImageDraw.Draw(img)
    if genre == "rare":
        img = rare(img, draw, r, artist, title, style)
    else:
        img = STYLES[genre](img, draw, r, artist, title)
    return img.convert("RGB").resize((SIZE, SIZE), Image.LANCZOS)


def write_cover(root, genre, artist, title, asin, style=None):
    """Paints a cover, seeded by its artist and title, into root/genre/ under
    the covers service's file name."""
    image = paint(genre, artist, title, zlib.crc32((artist + title).encode()), style)
    # Quality 100, as the covers service writes its cache.
    image.save(root / genre / cover_file_name(artist, title, asin), "JPEG", quality=100)


def main():
    root = pathlib.Path(sys.argv[1])
    used = set()
    ids = random.Random(20240611)
    for genre in GENRES + ["rare"]:
        folder = root / genre
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.glob("*.jpg"):
            old.unlink()
    for genre in GENRES:
        pairs = names.albums(genre, PER_GENRE, random.Random(zlib.crc32(genre.encode())))
        for artist, title in pairs:
            write_cover(root, genre, artist, title, make_asin(ids, used))
        print(f"{genre}: {len(pairs)} covers")
    for (artist, title), style in zip(names.RARE_RECORDS, names.RARE_STYLES):
        write_cover(root, "rare", artist, title, make_asin(ids, used), style)
    print(f"rare: {len(names.RARE_RECORDS)} covers")


if __name__ == "__main__":
    main()
