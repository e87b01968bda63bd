"""The looks of the bundled covers, one painter per genre. Each genre keeps its
own character (type, shapes, palette family) over several layouts; a cover's
index in its genre picks its layout and hue (Album.plan), its seeded random
source the details. The motif that tells covers apart sits in the middle,
where the record's label shows it; names go above and below it."""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from drawing import (C, S, disc, font, grain, halftone, heart, initial, mix, rays, rgb, rotated_layer, sparkle,
                     star, text_block, vertical_gradient)

CREAM = (245, 236, 218)
NEAR_BLACK = (22, 20, 22)


# --- rock ----------------------------------------------------------------------

def rock(img, draw, r, album):
    layout, hue, turn = album.plan(5)
    dark = turn % 2 == 0
    accent = rgb(hue, 0.78, 0.92)
    bg = rgb(hue + 0.5, 0.35, 0.13) if dark else (238, 230, 212)
    ink = CREAM if dark else NEAR_BLACK
    draw.rectangle([0, 0, S, S], fill=bg)
    [rock_bolt, rock_target, rock_star, rock_badge, rock_guitar][layout](img, draw, r, album.artist, accent, bg, ink)
    text_block(draw, album.artist, "condensed", (24, 20, S - 24, 104), ink, largest=56, max_lines=2, upper=True,
               outline=(4, bg))
    text_block(draw, album.title, "sans-bold", (24, 360, S - 24, S - 22), ink, align="right", largest=48, max_lines=2,
               valign="bottom", upper=True, outline=(5, bg))
    return grain(img, r)


def rock_bolt(img, draw, r, artist, accent, bg, ink):
    for k in range(3):
        off = r.randint(-260, 200) + k * 150
        width = r.randint(25, 60)
        draw.polygon([(off, S), (off + width, S), (off + width + S, 0), (off + S, 0)], fill=ink)
    bx, by = C + r.randint(-10, 20), C - 150
    draw.polygon([(bx, by), (bx - 80, by + 160), (bx - 22, by + 160), (bx - 66, by + 300), (bx + 60, by + 110),
                  (bx, by + 110), (bx + 48, by)], fill=accent, outline=bg, width=8)


def rock_target(img, draw, r, artist, accent, bg, ink):
    cx, cy = C + r.randint(-24, 24), C + r.randint(-24, 24)
    width = r.randint(28, 44)
    for k, rad in enumerate(range(460, 0, -width)):
        disc(draw, cx, cy, rad, accent if k % 2 == 0 else bg)
    disc(draw, cx, cy, width * 0.6, ink)


def rock_star(img, draw, r, artist, accent, bg, ink):
    for row in range(7):
        y = S - row * 36
        colour = mix(accent, (255, 226, 90), row / 7)
        for x in range(0, S + 60, 56):
            h = r.randint(60, 150)
            draw.polygon([(x - 38, y), (x + 38, y), (x + r.randint(-15, 15), y - h)], fill=colour)
    star(draw, C, C, 132, 54, 5, ink, rotation=-math.pi / 2 + r.uniform(-0.2, 0.2))
    star(draw, C, C, 96, 38, 5, accent)


def rock_badge(img, draw, r, artist, accent, bg, ink):
    tile = r.choice([40, 46, 52])
    for y in range(0, S, tile):
        for x in range(0, S, tile):
            if (x // tile + y // tile) % 2:
                draw.rectangle([x, y, x + tile - 1, y + tile - 1], fill=mix(bg, ink, 0.35))
    disc(draw, C, C, 122, accent, outline=ink, width=12)
    draw.text((C, C + 6), initial(artist), font=font("condensed", 190), fill=bg, anchor="mm")


def rock_guitar(img, draw, r, artist, accent, bg, ink):
    rays(draw, C, C, 18, [accent, bg], phase=r.uniform(0, 0.3))
    angle = r.choice([-40, -30, 30, 40])

    def guitar(d):
        d.line([(C, C), (C + 10, C - 240)], fill=ink, width=30)
        d.rectangle([C - 10, C - 270, C + 30, C - 225], fill=ink)
        disc(d, C + 4, C + 40, 92, ink)
        disc(d, C + 4, C - 50, 70, ink)
        disc(d, C + 4, C - 10, 30, accent)
    layer = rotated_layer(guitar, angle)
    img.paste(layer, (0, 0), layer)


# --- jazz ----------------------------------------------------------------------

def jazz(img, draw, r, album):
    layout, hue, turn = album.plan(5)
    light = turn % 2 == 1
    accent = rgb(hue, 0.7, 0.88)
    bg = (236, 228, 210) if light else rgb(hue + 0.55, 0.6, 0.36)
    ink = NEAR_BLACK if light else CREAM
    draw.rectangle([0, 0, S, S], fill=bg)
    [jazz_photo, jazz_blocks, jazz_keys, jazz_horn, jazz_type][layout](img, draw, r, album.title, accent, bg, ink)
    text_block(draw, album.artist, "condensed", (30, 30, S - 30, 100), ink, largest=40, max_lines=2, upper=True)
    text_block(draw, album.title.lower(), "sans-bold", (30, 356, S - 30, S - 28), ink, largest=52, max_lines=2,
               valign="bottom", spacing=0.95)
    return grain(img, r)


def silhouette(draw, x, y, scale, colour):
    """A player with a horn, as flat shapes."""
    draw.ellipse([x - 28 * scale, y - 28 * scale, x + 28 * scale, y + 28 * scale], fill=colour)
    draw.polygon([(x - 55 * scale, y + 40 * scale), (x + 55 * scale, y + 40 * scale), (x + 75 * scale, y + 220 * scale),
                  (x - 75 * scale, y + 220 * scale)], fill=colour)
    draw.line([(x + 20 * scale, y + 20 * scale), (x + 90 * scale, y + 130 * scale)], fill=colour, width=int(14 * scale))
    draw.ellipse([x + 70 * scale, y + 110 * scale, x + 120 * scale, y + 160 * scale], fill=colour)


def jazz_photo(img, draw, r, title, accent, bg, ink):
    photo = (C - 118 + r.randint(-12, 12), C - 118, C + 118 + r.randint(-12, 12), C + 116)
    draw.rectangle(photo, fill=accent)
    halftone(draw, photo, mix(accent, NEAR_BLACK, 0.35), 12,
             lambda x, y: 5.5 * (1 - abs((x - photo[0]) / (photo[2] - photo[0]) - 0.5) * 1.4))
    silhouette(draw, (photo[0] + photo[2]) / 2 - 30, photo[1] + 40, 0.9, NEAR_BLACK)


def jazz_blocks(img, draw, r, title, accent, bg, ink):
    x = 0
    colours = [accent, ink, mix(bg, accent, 0.5), bg]
    while x < S:
        w = r.randint(30, 90)
        draw.rectangle([x, 110, x + w, 350], fill=colours[r.randrange(len(colours))])
        x += w
    disc(draw, C + r.randint(-30, 30), C, 100, accent, outline=bg, width=10)
    disc(draw, C + r.randint(-50, 50), C + r.randint(-40, 40), 42, ink)


def jazz_keys(img, draw, r, title, accent, bg, ink):
    disc(draw, C, C, 150, accent)

    def keys(d):
        top, bottom = C - 70, C + 70
        d.rectangle([-100, top, S + 100, bottom], fill=(248, 244, 232))
        for x in range(-100, S + 100, 36):
            d.line([(x, top), (x, bottom)], fill=NEAR_BLACK, width=4)
            if (x // 36) % 7 not in (2, 6):
                d.rectangle([x + 24, top, x + 48, top + 84], fill=NEAR_BLACK)
    layer = rotated_layer(keys, r.choice([-28, -18, 18, 28]))
    img.paste(layer, (0, 0), layer)


def jazz_horn(img, draw, r, title, accent, bg, ink):
    disc(draw, C, C, 128, accent)
    sign = r.choice([-1, 1])
    bell = C + sign * 70
    draw.polygon([(bell, C - 20), (bell + sign * 90, C - 90), (bell + sign * 90, C + 70), (bell, C + 10)], fill=ink)
    draw.line([(C - sign * 150, C - 4), (bell, C - 4)], fill=ink, width=18)
    draw.line([(C - sign * 110, C + 40), (bell - sign * 10, C + 40)], fill=ink, width=12)
    for v in range(3):
        x = C - sign * 40 + v * 26 * sign
        draw.rectangle([x - 7, C - 50, x + 7, C + 40], fill=ink)


def jazz_type(img, draw, r, title, accent, bg, ink):
    for k in range(3):
        y = 118 + k * 16
        draw.line([(30, y), (S - 30, y)], fill=accent, width=5)
    word = max(title.split(), key=len)
    text_block(draw, word.lower(), "serif-italic", (24, 150, S - 24, 330), accent, align="center", largest=170,
               smallest=60, max_lines=1, valign="middle")
    draw.rectangle([30, 334, S - 30, 342], fill=accent)


# --- disco ---------------------------------------------------------------------

def disco(img, draw, r, album):
    layout, h0, _ = album.plan(4)
    top, mid, bottom = rgb(h0, 0.8, 0.35), rgb(h0 + 0.12, 0.85, 0.85), rgb(h0 + 0.25, 0.9, 1.0)
    sky = vertical_gradient((S, S), [(0, top), (0.55, mid), (1, bottom)])
    img.paste(sky)
    [disco_ball, disco_rainbow, disco_dancer, disco_sunset][layout](img, r, h0, sky)
    draw = ImageDraw.Draw(img)
    for _ in range(r.randint(4, 7)):
        sparkle(draw, r.randint(20, S - 20), r.randint(20, 110), r.randint(10, 24), (255, 255, 240))
    face = r.choice(["round", "round-bold"])
    text_block(draw, album.title, face, (24, 20, S - 24, 116), (255, 250, 235), align="center", largest=56,
               max_lines=2, outline=(6, rgb(h0, 0.9, 0.3)))
    text_block(draw, album.artist, "round-bold", (24, S - 76, S - 24, S - 22), rgb(h0 + 0.5, 0.4, 1.0),
               align="center", largest=34, max_lines=1, valign="bottom", outline=(3, rgb(h0, 0.9, 0.25)))
    return img


def mirrorball(draw, r, bx, by, br, light):
    """A mirror ball on its wire; its tiles throw back the coloured light."""
    draw.line([(bx, 0), (bx, by - br)], fill=(230, 230, 230), width=4)
    draw.ellipse([bx - br, by - br, bx + br, by + br], fill=(150, 150, 170))
    tile = 16
    for ty in range(by - br, by + br, tile):
        for tx in range(bx - br, bx + br, tile):
            if (tx + tile / 2 - bx) ** 2 + (ty + tile / 2 - by) ** 2 < br * br:
                shade = 120 + int(120 * max(0.0, 1 - math.hypot(tx - bx + br * 0.4, ty - by + br * 0.4) / (br * 1.6)))
                shade = min(255, shade + r.randint(-25, 25))
                draw.rectangle([tx + 1, ty + 1, tx + tile - 2, ty + tile - 2],
                               fill=mix((shade, shade, shade), light, 0.5))


def disco_ball(img, r, h0, sky):
    draw = ImageDraw.Draw(img)
    rays(draw, C, C, r.choice([18, 24, 30]), [rgb(h0 + 0.1, 0.6, 1.0), sky.getpixel((C, C))])
    img.paste(Image.blend(img, sky, 0.45))
    mirrorball(ImageDraw.Draw(img), r, C + r.choice([-40, 40]), C - 20, r.randint(58, 68), rgb(h0 + 0.1, 0.8, 1.0))


def disco_rainbow(img, r, h0, sky):
    draw = ImageDraw.Draw(img)
    cx, cy = C + r.randint(-40, 40), S + 40
    for i, rad in enumerate(range(420, 150, -34)):
        disc(draw, cx, cy, rad, rgb(h0 + 0.5 + i * 0.07, 0.85, 1.0))
    disc(draw, cx, cy, 150, rgb(h0, 0.8, 0.35))
    mirrorball(draw, r, r.choice([70, S - 70]), 150, 44, rgb(h0 + 0.5, 0.6, 1.0))


def disco_dancer(img, r, h0, sky):
    draw = ImageDraw.Draw(img)
    rays(draw, C, C + 40, 24, [rgb(h0 + 0.55, 0.7, 1.0), rgb(h0 + 0.45, 0.9, 0.7)], phase=r.uniform(0, 0.3))
    ink = rgb(h0, 0.9, 0.2)
    flip = r.choice([-1, 1])
    disc(draw, C + flip * 20, C - 110, 32, ink)
    draw.polygon([(C - 40, C - 70), (C + 50, C - 70), (C + 30, C + 60), (C - 30, C + 60)], fill=ink)
    draw.line([(C + flip * 40, C - 60), (C + flip * 130, C - 200)], fill=ink, width=26)
    draw.line([(C - flip * 40, C - 50), (C - flip * 120, C + 10)], fill=ink, width=26)
    draw.line([(C - 20, C + 50), (C - 90, C + 200)], fill=ink, width=30)
    draw.line([(C + 20, C + 50), (C + 60, C + 220)], fill=ink, width=30)


def disco_sunset(img, r, h0, sky):
    draw = ImageDraw.Draw(img)
    draw.rectangle([0, 0, S, S], fill=rgb(h0 + 0.7, 0.7, 0.22))
    sun = vertical_gradient((S, S), [(0, rgb(h0 + 0.15, 0.8, 1.0)), (0.5, rgb(h0 + 0.05, 0.85, 1.0)),
                                     (1, rgb(h0 - 0.05, 0.9, 0.8))])
    mask = Image.new("L", (S, S), 0)
    md = ImageDraw.Draw(mask)
    disc(md, C, C, 140, 255)
    for k, y in enumerate(range(C + 10, C + 140, 26)):
        md.rectangle([0, y, S, y + 4 + k * 3], fill=0)
    img.paste(sun, (0, 0), mask)


# --- hip hop -----------------------------------------------------------------------

def hiphop(img, draw, r, album):
    layout, hue, _ = album.plan(3)
    wall = r.choice([(120, 60, 50), (70, 70, 78), (150, 130, 110), (40, 40, 45)])
    draw.rectangle([0, 0, S, S], fill=mix(wall, (0, 0, 0), 0.35))
    for row in range(0, S, 36):
        offset = 0 if (row // 36) % 2 == 0 else 40
        for col in range(-80, S, 80):
            shade = mix(wall, (255, 255, 255), r.uniform(-0.05, 0.12)) if r.random() < 0.9 else wall
            draw.rectangle([col + offset + 3, row + 3, col + offset + 77, row + 33], fill=shade)
    paint = [rgb(hue + t, 0.85, 1.0) for t in (0.0, 0.3, 0.62)]
    spray = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    sd = ImageDraw.Draw(spray)
    blobs = [(C + r.randint(-30, 30), C + r.randint(-30, 30), r.randint(95, 120), paint[0])]
    blobs += [(r.randint(40, S - 40), r.randint(40, S - 40), r.randint(50, 100), r.choice(paint[1:]))
              for _ in range(r.randint(2, 3))]
    for cx, cy, rad, colour in blobs:
        sd.ellipse([cx - rad, cy - rad, cx + rad, cy + rad], fill=colour + (210,))
        for _ in range(60):
            a = r.uniform(0, 2 * math.pi)
            d = rad + r.expovariate(1 / 18)
            px, py = cx + d * math.cos(a), cy + d * math.sin(a)
            sd.ellipse([px - 3, py - 3, px + 3, py + 3], fill=colour + (200,))
    spray = spray.filter(ImageFilter.GaussianBlur(3))
    img.paste(spray, (0, 0), spray)
    draw = ImageDraw.Draw(img)
    if layout == 0:
        boombox(draw, C - 130, C - 75, rgb(hue + 0.3, 0.75, 0.8), paint[2])
    elif layout == 1:
        crown(draw, rgb(hue + 0.62, 0.8, 1.0))
    else:
        text_block(draw, initial(album.artist), "sans-bold", (C - 120, C - 110, C + 120, C + 110), (255, 255, 255),
                   align="center", largest=220, max_lines=1, valign="middle", shadow=(10, 10, (0, 0, 0)),
                   outline=(6, (0, 0, 0)))
    text_block(draw, album.title, "sans-bold", (24, 24, S - 24, 110), (255, 255, 255), largest=60, max_lines=2,
               upper=True, shadow=(8, 8, (0, 0, 0)), outline=(3, (0, 0, 0)))
    tag = (S - 30 - 250, S - 72, S - 30, S - 26)
    draw.rectangle(tag, fill=(250, 240, 60), outline=(0, 0, 0), width=4)
    text_block(draw, album.artist, "condensed", (tag[0] + 10, tag[1] + 4, tag[2] - 10, tag[3] - 2), (0, 0, 0),
               align="center", largest=32, max_lines=1, valign="middle", upper=True)
    return grain(img, r, amount=7)


def boombox(draw, x0, y0, body, dial):
    draw.rounded_rectangle([x0, y0, x0 + 260, y0 + 150], 14, fill=body, outline=(220, 220, 220), width=5)
    for k in (0, 1):
        cx = x0 + 70 + k * 120
        draw.ellipse([cx - 38, y0 + 52, cx + 38, y0 + 128], fill=(90, 90, 90), outline=(230, 230, 230), width=4)
        draw.ellipse([cx - 12, y0 + 78, cx + 12, y0 + 102], fill=(20, 20, 20))
    draw.rectangle([x0 + 20, y0 + 14, x0 + 240, y0 + 40], fill=dial)


def crown(draw, colour):
    """A sprayed three-point crown, outlined in black."""
    points = [(C - 125, C + 70), (C - 125, C - 60), (C - 62, C), (C, C - 90), (C + 62, C),
              (C + 125, C - 60), (C + 125, C + 70)]
    draw.polygon(points, fill=colour, outline=(0, 0, 0), width=10)
    draw.rectangle([C - 125, C + 70, C + 125, C + 110], fill=colour, outline=(0, 0, 0), width=10)
    for x, y in points[1:6:2]:
        disc(draw, x, y - 16, 18, (255, 255, 255), outline=(0, 0, 0), width=6)


# --- country ---------------------------------------------------------------------

# Barn red, mustard, sage, denim, charcoal, turquoise: the paints of a
# country cover's barn, medallion or tablecloth, taken in turn; and its suns
# (and a moon).
COUNTRY_PAINTS = [(170, 42, 36), (205, 155, 45), (104, 128, 88), (62, 88, 130), (58, 52, 56), (48, 150, 150)]
SUNS = [(250, 190, 80), (240, 120, 130), (236, 236, 226), (250, 235, 140), (220, 70, 50), (250, 150, 90)]


def country(img, draw, r, album):
    layout, hue, turn = album.plan(5)
    paints = [COUNTRY_PAINTS[(turn + album.variant + step) % len(COUNTRY_PAINTS)] for step in (0, 3)]
    paints.append(SUNS[(turn + album.variant) % len(SUNS)])
    [country_sunset, country_planks, country_gingham, country_desert, country_barn][layout](img, r, hue, paints)
    brown = (70, 40, 25)
    band = Image.new("L", (S, S), 0)
    ImageDraw.Draw(band).rectangle([0, 0, S, 112], fill=120)
    ImageDraw.Draw(band).rectangle([0, 350, S, S], fill=120)
    img.paste(Image.new("RGB", (S, S), (40, 24, 16)), (0, 0), band)
    draw = ImageDraw.Draw(img)
    text_block(draw, album.artist, "serif-bold", (30, 22, S - 30, 104), CREAM, align="center", largest=44, max_lines=2,
               valign="middle", shadow=(3, 3, brown))
    text_block(draw, album.title, "serif-italic", (30, 358, S - 30, S - 24), (255, 245, 225), align="center",
               largest=48, max_lines=2, valign="middle", shadow=(3, 3, brown))
    return grain(img, r, amount=8)


def country_sky(img, hue, horizon=0.7):
    """A dusk sky from blue through purple to rose, as the cover's hue goes
    round, warm at the horizon."""
    dusk = 0.55 + 0.5 * hue
    img.paste(vertical_gradient((S, S), [(0, rgb(dusk, 0.55, 0.4)), (0.45, rgb(dusk + 0.1, 0.5, 0.85)),
                                         (horizon, rgb(0.08, 0.7, 1.0)), (1, rgb(0.08, 0.7, 1.0))]))
    return ImageDraw.Draw(img)


def hills(draw, r, base, colours):
    for k, colour in enumerate(colours):
        top = base + k * 45
        pts = [(0, S)]
        phase = r.uniform(0, 6)
        for x in range(0, S + 40, 40):
            pts.append((x, top - 40 * math.sin(x / 90.0 + k * 2 + phase)))
        pts.append((S, S))
        draw.polygon(pts, fill=colour)


def country_sunset(img, r, hue, paints):
    draw = country_sky(img, hue)
    disc(draw, C, C + 10, 86, paints[2])
    hills(draw, r, 300, [(90, 55, 50), (60, 35, 35), (35, 22, 22)])
    for x in range(20, S, 70):
        draw.rectangle([x, S - 80, x + 10, S - 20], fill=(25, 15, 12))
    draw.line([(0, S - 65), (S, S - 62)], fill=(25, 15, 12), width=5)
    return draw


def country_planks(img, r, hue, paints):
    draw = ImageDraw.Draw(img)
    wood = r.choice([(150, 95, 55), (120, 75, 45), (175, 120, 70)])
    for x in range(0, S, 92):
        plank = mix(wood, (0, 0, 0), r.uniform(0.0, 0.2))
        draw.rectangle([x, 0, x + 90, S], fill=plank)
        for _ in range(10):
            gx = x + r.randint(6, 84)
            draw.line([(gx, 0), (gx + r.randint(-8, 8), S)], fill=mix(plank, (0, 0, 0), 0.25), width=2)
    disc(draw, C, C, 112, paints[0], outline=CREAM, width=10)
    emblem = r.randrange(3)
    if emblem == 0:
        star(draw, C, C, 84, 34, 5, CREAM)
    elif emblem == 1:
        heart(draw, C, C + 6, 74, CREAM)
    else:
        draw.arc([C - 70, C - 80, C + 70, C + 70], 150, 390, fill=CREAM, width=30)
    return draw


def country_gingham(img, r, hue, paints):
    draw = ImageDraw.Draw(img)
    colour = paints[0]
    draw.rectangle([0, 0, S, S], fill=(250, 246, 236))
    check = Image.new("L", (S, S), 0)
    cd = ImageDraw.Draw(check)
    step = 52
    for x in range(0, S, step):
        cd.rectangle([x, 0, x + step // 2, S], fill=110)
    across = Image.new("L", (S, S), 0)
    ad = ImageDraw.Draw(across)
    for y in range(0, S, step):
        ad.rectangle([0, y, S, y + step // 2], fill=110)
    img.paste(Image.new("RGB", (S, S), colour), (0, 0), ImageChops.add(check, across))
    heart(draw, C, C + 10, 100, paints[1])
    return draw


def country_desert(img, r, hue, paints):
    draw = country_sky(img, hue, horizon=0.8)
    disc(draw, C + r.randint(-20, 20), C - 10, 120, paints[2])
    mesa = rgb(0.04, 0.55, 0.45)
    draw.polygon([(0, 330), (90, 330), (120, 290), (220, 290), (250, 330), (S, 330), (S, S), (0, S)], fill=mesa)
    green = (40, 70, 35)
    x = C + r.choice([-90, 90])
    draw.rounded_rectangle([x - 24, C - 120, x + 24, S], 24, fill=green)
    draw.rounded_rectangle([x - 100, C - 40, x - 60, C + 60], 20, fill=green)
    draw.rectangle([x - 100, C + 30, x, C + 60], fill=green)
    draw.rounded_rectangle([x + 60, C - 70, x + 100, C + 20], 20, fill=green)
    draw.rectangle([x, C - 10, x + 100, C + 20], fill=green)
    return draw


def country_barn(img, r, hue, paints):
    draw = country_sky(img, hue + 0.5)
    draw.rectangle([0, 330, S, S], fill=(110, 120, 50))
    for y in range(345, S, 24):
        draw.line([(0, y), (S, y + 10)], fill=(90, 100, 40), width=6)
    barn = paints[0]
    trim = (246, 240, 226)
    draw.polygon([(C - 150, C - 40), (C, C - 150), (C + 150, C - 40), (C + 150, 350), (C - 150, 350)], fill=barn)
    draw.rectangle([C - 70, C - 10, C + 70, 350], outline=trim, width=10)
    draw.line([(C - 70, C - 10), (C + 70, 350)], fill=trim, width=10)
    draw.line([(C + 70, C - 10), (C - 70, 350)], fill=trim, width=10)
    draw.rectangle([C - 28, C - 100, C + 28, C - 50], fill=trim)
    return draw


# --- reggae ------------------------------------------------------------------------

RED, GOLD, GREEN = (200, 35, 40), (250, 200, 30), (30, 140, 60)
RASTA_ORDERS = [(RED, GOLD, GREEN), (GREEN, GOLD, RED), (GOLD, GREEN, RED), (RED, GREEN, GOLD), (GREEN, RED, GOLD),
                (GOLD, RED, GREEN)]


def reggae(img, draw, r, album):
    layout, hue, turn = album.plan(5)
    order = RASTA_ORDERS[(turn + layout) % len(RASTA_ORDERS)]
    [reggae_flag, reggae_burst, reggae_island, reggae_sound, reggae_hills][layout](img, ImageDraw.Draw(img), r, hue,
                                                                                   order, turn)
    draw = ImageDraw.Draw(img)
    text_block(draw, album.title, "round", (26, 22, S - 26, 112), (255, 255, 255), align="center", largest=54,
               max_lines=2, outline=(6, NEAR_BLACK))
    text_block(draw, album.artist, "round-bold", (26, S - 80, S - 26, S - 22), GOLD, align="center", largest=38,
               max_lines=1, valign="bottom", outline=(5, NEAR_BLACK))
    return grain(img, r, amount=6)


def reggae_flag(img, draw, r, hue, order, turn):
    third = S / 3
    for k, colour in enumerate(order):
        if turn % 3 == 0:
            draw.rectangle([0, k * third, S, (k + 1) * third], fill=colour)
        elif turn % 3 == 1:
            draw.rectangle([k * third, 0, (k + 1) * third, S], fill=colour)
        else:
            draw.polygon([(k * third * 2 - S / 3, 0), ((k + 1) * third * 2 - S / 3, 0),
                          ((k + 1) * third * 2 - S, S), (k * third * 2 - S, S)], fill=colour)
    shape = turn % 2
    if shape == 0:
        star(draw, C, C, 120, 50, 5, NEAR_BLACK)
    else:
        draw.polygon([(C, C - 120), (C + 100, C), (C, C + 120), (C - 100, C)], fill=NEAR_BLACK)
    disc(draw, C, C + (10 if shape == 0 else 0), 34, order[turn % 3])


def reggae_burst(img, draw, r, hue, order, turn):
    rays(draw, C, C, [12, 18, 24][turn % 3], order, phase=r.uniform(0, 0.5))
    disc(draw, C, C, 66, NEAR_BLACK)
    disc(draw, C, C, 44, order[1])
    palm(draw, r.choice([70, S - 110]), NEAR_BLACK)


def palm(draw, px, colour):
    draw.line([(px, S), (px + 30, 200)], fill=colour, width=16)
    for k in range(6):
        a = -math.pi / 2 + (k - 2.5) * 0.55
        draw.polygon([(px + 30, 200), (px + 30 + 120 * math.cos(a - 0.12), 200 + 120 * math.sin(a - 0.12) + 30),
                      (px + 30 + 130 * math.cos(a), 200 + 130 * math.sin(a) + 40),
                      (px + 30 + 120 * math.cos(a + 0.12), 200 + 120 * math.sin(a + 0.12) + 30)], fill=colour)


def reggae_island(img, draw, r, hue, order, turn):
    img.paste(vertical_gradient((S, S), [(0, rgb(hue, 0.6, 0.45)), (0.55, rgb(hue + 0.08, 0.6, 1.0)),
                                         (1, rgb(hue + 0.12, 0.4, 1.0))]))
    draw = ImageDraw.Draw(img)
    disc(draw, C, C + 20, 96, rgb(hue + 0.14, 0.55, 1.0))
    sea = rgb(hue + 0.5, 0.7, 0.55)
    draw.rectangle([0, C + 40, S, S], fill=sea)
    for y in range(C + 56, S, 22):
        draw.line([(C - 60 - (y - C) // 2, y), (C + 60 + (y - C) // 2, y)], fill=rgb(hue + 0.12, 0.5, 1.0), width=5)
    palm(draw, r.choice([40, S - 90]), NEAR_BLACK)
    for k, colour in enumerate(order):
        draw.rectangle([0, S - 20 + k * 7, S, S - 13 + k * 7], fill=colour)


def reggae_sound(img, draw, r, hue, order, turn):
    draw.rectangle([0, 0, S, S], fill=rgb(hue, 0.55, 0.55))
    for col, row in ((-1, -1), (0, -1), (-1, 0), (0, 0)):
        x0, y0 = C + col * 124 + 2, C + row * 124 + 2
        draw.rectangle([x0, y0, x0 + 120, y0 + 120], fill=rgb(hue + 0.5 + col * 0.1, 0.6, 0.3))
        cone = order[(col + row * 2) % 3]
        disc(draw, x0 + 60, y0 + 60, 46, cone)
        disc(draw, x0 + 60, y0 + 60, 18, NEAR_BLACK)


def reggae_hills(img, draw, r, hue, order, turn):
    img.paste(vertical_gradient((S, S), [(0, rgb(hue + 0.5, 0.5, 0.95)), (1, rgb(hue + 0.55, 0.3, 1.0))]))
    draw = ImageDraw.Draw(img)
    disc(draw, C + r.randint(-60, 60), C - 40, 70, order[0])
    hills(draw, r, C + 10, [rgb(hue + 0.3, 0.55, 0.6), rgb(hue + 0.33, 0.65, 0.42), rgb(hue + 0.36, 0.7, 0.28)])
    for k, colour in enumerate(order):
        draw.rectangle([0, 118 + k * 8, S, 124 + k * 8], fill=colour)


# --- techno ----------------------------------------------------------------------------

def techno(img, draw, r, album):
    layout, hue, turn = album.plan(4)
    bg = [(8, 8, 16), (20, 8, 30), (5, 20, 25), (26, 22, 8)][turn % 4]
    neon = rgb(hue, 0.9, 1.0)
    neon2 = rgb(hue + 0.45, 0.9, 1.0)
    draw.rectangle([0, 0, S, S], fill=bg)
    glow = Image.new("RGB", (S, S), (0, 0, 0))
    [techno_horizon, techno_circuit, techno_waves, techno_tunnel][layout](ImageDraw.Draw(glow), r, neon, neon2)
    blurred = glow.filter(ImageFilter.GaussianBlur(6))
    img.paste(ImageChops.add(img, ImageChops.add(blurred, glow)))
    shade = Image.new("L", (S, S), 0)
    ImageDraw.Draw(shade).rectangle([0, 0, S, 104], fill=190)
    ImageDraw.Draw(shade).rectangle([0, S - 110, S, S], fill=190)
    img.paste(Image.new("RGB", (S, S), bg), (0, 0), shade)
    draw = ImageDraw.Draw(img)
    text_block(draw, album.artist.upper(), "mono-bold", (26, 22, S - 26, 100), (245, 245, 245), largest=42, max_lines=2)
    text_block(draw, album.title.upper(), "mono", (26, S - 104, S - 26, S - 46), neon, largest=34, max_lines=2,
               valign="bottom")
    code = "".join(r.choice("0123456789ABCDEF") for _ in range(6))
    draw.text((26, S - 40), f"CAT {code}  33 RPM", font=font("mono", 22), fill=(150, 150, 160))
    return img


def techno_horizon(gd, r, neon, neon2):
    horizon = C + r.randint(0, 30)
    for k in range(-12, 13):
        gd.line([(C + k * 18, horizon), (C + k * 120, S)], fill=neon, width=3)
    y, step = horizon, 6
    while y < S:
        gd.line([(0, y), (S, y)], fill=neon, width=3)
        step *= 1.35
        y += step
    disc(gd, C, horizon - 60, 80, mix(neon2, (0, 0, 0), 0.6), outline=neon2, width=8)


def techno_circuit(gd, r, neon, neon2):
    for _ in range(12):
        x, y = r.randint(C - 140, C + 140), r.randint(C - 140, C + 140)
        pts = [(x, y)]
        for _ in range(4):
            if r.random() < 0.5:
                x += r.choice([-1, 1]) * r.randint(40, 140)
            else:
                y += r.choice([-1, 1]) * r.randint(40, 140)
            pts.append((x, y))
        gd.line(pts, fill=neon, width=5)
        disc(gd, x, y, 9, neon2)
    gd.rectangle([C - 50, C - 50, C + 50, C + 50], fill=(0, 0, 0), outline=neon2, width=8)


def techno_waves(gd, r, neon, neon2):
    for k in range(6):
        amp, freq, phase = r.randint(20, 60), r.uniform(0.01, 0.04), r.uniform(0, 6)
        base = C - 125 + k * 50
        gd.line([(x, base + amp * math.sin(x * freq + phase)) for x in range(0, S + 8, 8)],
                fill=neon if k % 2 == 0 else neon2, width=6)


def techno_tunnel(gd, r, neon, neon2):
    cx, cy = C + r.randint(-20, 20), C + r.randint(-20, 20)
    rad = 200
    k = 0
    while rad > 12:
        gd.rectangle([cx - rad, cy - rad, cx + rad, cy + rad], outline=neon if k % 2 == 0 else neon2, width=5)
        rad = int(rad * 0.78)
        k += 1
    for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        gd.line([(cx, cy), (cx + dx * S, cy + dy * S)], fill=neon2, width=3)


# --- classical ------------------------------------------------------------------------

def classical(img, draw, r, album):
    layout, hue, turn = album.plan(5)
    light = turn % 2 == 1
    gold = (200, 165, 80)
    if light:
        bg, ink, field = (242, 233, 212), rgb(hue, 0.6, 0.3), rgb(hue, 0.55, 0.75)
    else:
        bg, ink, field = rgb(hue, 0.6, 0.27), (245, 232, 205), rgb(hue + 0.5, 0.4, 0.9)
    draw.rectangle([0, 0, S, S], fill=bg)
    draw.rectangle([18, 18, S - 18, S - 18], outline=gold, width=6)
    draw.rectangle([30, 30, S - 30, S - 30], outline=gold, width=2)
    for cx, cy in ((30, 30), (S - 30, 30), (30, S - 30), (S - 30, S - 30)):
        star(draw, cx, cy, 16, 6, 4, gold, rotation=0)
    emblem = [classical_cameo, classical_lyre, classical_temple, classical_wreath, classical_rose][layout]
    emblem(draw, r, field, ink if light else NEAR_BLACK, gold, turn)
    text_block(draw, album.artist.upper(), "serif", (50, 44, S - 50, 108), ink, align="center", largest=32, max_lines=2,
               valign="middle")
    text_block(draw, album.title, "serif-italic", (50, 352, S - 50, S - 44), ink, align="center", largest=40,
               max_lines=2, valign="middle")
    return grain(img, r, amount=5)


def classical_cameo(draw, r, field, ink, gold, turn):
    draw.ellipse([C - 92, C - 112, C + 92, C + 112], fill=field, outline=gold, width=8)
    draw.ellipse([C - 34, C - 74, C + 34, C - 2], fill=ink)
    draw.pieslice([C - 74, C - 6, C + 74, C + 140], 180, 360, fill=ink)
    draw.rectangle([C - 74, C + 64, C + 74, C + 74], fill=field)


def classical_lyre(draw, r, field, ink, gold, turn):
    disc(draw, C, C, 112, field, outline=gold, width=8)
    draw.arc([C - 70, C - 90, C + 70, C + 90], 200, 340, fill=ink, width=12)
    draw.line([(C - 62, C - 60), (C - 40, C + 70)], fill=ink, width=12)
    draw.line([(C + 62, C - 60), (C + 40, C + 70)], fill=ink, width=12)
    draw.line([(C - 46, C + 64), (C + 46, C + 64)], fill=ink, width=12)
    for s in range(5):
        draw.line([(C - 24 + s * 12, C - 66), (C - 24 + s * 12, C + 60)], fill=ink, width=4)


def classical_temple(draw, r, field, ink, gold, turn):
    draw.rectangle([C - 120, C - 116, C + 120, C + 116], fill=field)
    draw.polygon([(C - 110, C - 46), (C, C - 106), (C + 110, C - 46)], fill=ink)
    for s in range(5):
        x = C - 90 + s * 45
        draw.rectangle([x - 8, C - 34, x + 8, C + 82], fill=ink)
    draw.rectangle([C - 116, C + 86, C + 116, C + 106], fill=ink)


def classical_wreath(draw, r, field, ink, gold, turn):
    disc(draw, C, C, 112, field)
    for side in (-1, 1):
        for s in range(9):
            a = math.pi / 2 + side * (0.35 + s * 0.28)
            x, y = C + 92 * math.cos(a), C + 92 * math.sin(a)
            draw.ellipse([x - 13, y - 22, x + 13, y + 22], fill=gold)
    numeral = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"][turn % 10]
    draw.text((C, C), numeral, font=font("serif-bold", 110), fill=ink, anchor="mm")


def classical_rose(draw, r, field, ink, gold, turn):
    disc(draw, C, C, 116, gold)
    petals = r.choice([8, 10, 12])
    for s in range(petals):
        a = s * 2 * math.pi / petals
        x, y = C + 62 * math.cos(a), C + 62 * math.sin(a)
        disc(draw, x, y, 36, field if s % 2 == 0 else ink)
    disc(draw, C, C, 38, ink)
    disc(draw, C, C, 20, field)


STYLES = {"rock": rock, "jazz": jazz, "disco": disco, "hiphop": hiphop, "country": country, "reggae": reggae,
          "techno": techno, "classical": classical}


# --- rare: a genre look in a gold frame with a seal ------------------------------------------

def rare(img, draw, r, album, style):
    """A genre cover set into a gold plaque whose top band reads RARE."""
    band = 56
    inner = STYLES[style](img, draw, r, album).resize((S - 2 * band, S - 2 * band), Image.LANCZOS)
    plaque = Image.new("RGB", (S, S))
    pd = ImageDraw.Draw(plaque)
    for y in range(S):
        t = 0.5 + 0.5 * math.sin(y / 31.0 + 1.0)
        pd.line([(0, y), (S, y)], fill=mix((160, 112, 35), (255, 222, 120), t))
    plaque.paste(inner, (band, band))
    pd.rectangle([band - 4, band - 4, S - band + 3, S - band + 3], outline=(95, 62, 15), width=4)
    brown = (85, 50, 8)
    pd.text((C, band / 2), "RARE", font=font("round", 40), fill=brown, anchor="mm")
    for side in (-1, 1):
        star(pd, C + side * 100, band / 2, 16, 6, 5, brown)
        star(pd, C + side * 150, band / 2, 10, 4, 5, brown)
    for x in range(C - 120, C + 121, 60):
        star(pd, x, S - band / 2, 10, 4, 5, brown)
    sheen = Image.new("L", (S, S), 0)
    x = r.randint(120, 340)
    ImageDraw.Draw(sheen).polygon([(x, 0), (x + 60, 0), (x - 140, S), (x - 200, S)], fill=55)
    plaque.paste(Image.new("RGB", (S, S), (255, 255, 255)), (0, 0), sheen.filter(ImageFilter.GaussianBlur(12)))
    return plaque
