"""Shared palette, fonts and drawing helpers of the Vintra art generators.

Everything is drawn with Pillow on a supersampled canvas and shrunk with a
Lanczos filter, so edges are smooth. Randomness comes only from seeded
random.Random instances, so every run writes the same pixels."""

import math
import pathlib
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
IMAGES = ROOT / "data" / "images"
SPRITES = ROOT / "data" / "sprites"

# ---------------------------------------------------------------- palette
# One palette for the whole game: a warm record shop at night.
NIGHT0 = (18, 12, 26)        # deepest shadow
NIGHT1 = (34, 22, 44)        # wall in the dark
NIGHT2 = (56, 36, 66)        # lit wall
PLUM = (96, 44, 88)
WOOD_DARK = (62, 34, 20)
WOOD = (122, 70, 38)
WOOD_LIGHT = (176, 110, 60)
WOOD_PALE = (214, 156, 96)
AMBER = (232, 150, 62)
AMBER_DARK = (166, 86, 34)
CREAM = (255, 241, 214)
INK = (30, 18, 14)
VINYL = (22, 20, 24)
VINYL_SHINE = (92, 88, 100)
NEON_PINK = (255, 84, 170)
NEON_CYAN = (64, 224, 255)
NEON_YELLOW = (255, 214, 74)
NEON_GREEN = (120, 240, 120)
GOLD = (240, 192, 72)
GOLD_DARK = (150, 104, 24)
PLATINUM = (220, 226, 236)
PLATINUM_DARK = (120, 128, 144)
RED = (222, 60, 48)

GENRES = ["rock", "jazz", "disco", "hiphop", "country", "reggae", "techno", "classical"]
GENRE_COLOURS = {
    "rock": (214, 58, 44),
    "jazz": (54, 104, 206),
    "disco": (176, 72, 214),
    "hiphop": (240, 136, 36),
    "country": (206, 160, 56),
    "reggae": (56, 168, 74),
    "techno": (40, 190, 206),
    "classical": (150, 36, 64),
    "rare": (240, 192, 72),
}

# ---------------------------------------------------------------- fonts
_FONT_FILES = {
    "display": "/usr/share/fonts/opentype/cantarell/Cantarell-ExtraBold.otf",
    "bold": "/usr/share/fonts/opentype/cantarell/Cantarell-Bold.otf",
    "regular": "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf",
    "sans": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "serif": "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "italic": "/usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf",
    "mono": "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
}
_font_cache = {}


def font(kind, size):
    key = (kind, int(size))
    if key not in _font_cache:
        _font_cache[key] = ImageFont.truetype(_FONT_FILES[kind], int(size))
    return _font_cache[key]


# ---------------------------------------------------------------- colours
def rgba(c, a=255):
    return (c[0], c[1], c[2], a) if len(c) == 3 else tuple(c)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def lighter(c, t):
    return mix(c, (255, 255, 255), t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


# ---------------------------------------------------------------- basic images
def blank(w, h, colour=(0, 0, 0, 0)):
    return Image.new("RGBA", (int(w), int(h)), colour)


def vgrad(w, h, top, bottom):
    """Vertical gradient image from top colour to bottom colour."""
    w, h = int(w), int(h)
    ramp = Image.linear_gradient("L").resize((w, h))
    return Image.composite(blank(w, h, rgba(bottom)), blank(w, h, rgba(top)), ramp)


def rgrad(w, h, inner, outer):
    """Radial gradient: inner colour at the centre, outer at the ellipse edge."""
    w, h = int(w), int(h)
    ramp = Image.radial_gradient("L").resize((w, h))
    return Image.composite(blank(w, h, rgba(outer)), blank(w, h, rgba(inner)), ramp)


def fill(img, mask, paint):
    """Composites paint (an image or a colour) onto img through mask."""
    if not isinstance(paint, Image.Image):
        paint = blank(img.width, img.height, rgba(paint))
    layer = blank(img.width, img.height)
    layer.paste(paint, (0, 0), mask)
    img.alpha_composite(layer)
    return img


def scale_mask(mask, alpha):
    return mask.point(lambda v: int(v * alpha))


def glow(img, mask, colour, radius, strength=1.0):
    """Soft halo of colour around the shape of mask, laid over what is there
    (draw the shape itself afterwards)."""
    blurred = mask.filter(ImageFilter.GaussianBlur(radius))
    if strength != 1.0:
        blurred = blurred.point(lambda v: min(255, int(v * strength)))
    layer = blank(img.width, img.height, rgba(colour))
    layer.putalpha(blurred)
    img.alpha_composite(layer)
    return img


def shadow(img, mask, offset=(0, 4), radius=6, alpha=0.6, colour=(0, 0, 0)):
    """Drop shadow of mask drawn under the existing pixels of img."""
    shifted = Image.new("L", mask.size, 0)
    shifted.paste(mask, (int(round(offset[0])), int(round(offset[1]))))
    glow(img, scale_mask(shifted, alpha), colour, radius)
    return img


def inner_shade(img, mask, top=0.25, bottom=0.35):
    """Soft shading inside a shape: a highlight at the top, shade at the bottom."""
    w, h = img.size
    ramp = Image.linear_gradient("L").resize((w, h))
    light = ramp.point(lambda v: int(max(0, 128 - v) * 2 * top))
    dark = ramp.point(lambda v: int(max(0, v - 128) * 2 * bottom))
    light = ImageChops.multiply(light, mask)
    dark = ImageChops.multiply(dark, mask)
    lay = blank(w, h, (255, 255, 255, 0))
    lay.putalpha(light)
    img.alpha_composite(lay)
    lay = blank(w, h, (0, 0, 0, 0))
    lay.putalpha(dark)
    img.alpha_composite(lay)
    return img


def outline(img, mask, colour, width):
    """Line of colour along the edge of mask (drawn inside and outside)."""
    width = max(0, int(round(width)))
    grown = mask.filter(ImageFilter.MaxFilter(width * 2 + 1))
    shrunk = mask.filter(ImageFilter.MinFilter(width * 2 + 1)) if width > 0 else mask
    ring = ImageChops.subtract(grown, shrunk)
    return fill(img, ring, colour)


def inner_edge(mask, size=3):
    """The band just inside the edge of mask: mask less its erosion by a
    size x size filter."""
    return ImageChops.subtract(mask, mask.filter(ImageFilter.MinFilter(size)))


def shrink(img, w, h):
    return img.resize((int(w), int(h)), Image.Resampling.LANCZOS)


class BlendDraw:
    """ImageDraw-like drawing that blends half-transparent ink over an RGBA
    image (Pillow's own RGBA drawing overwrites the destination's alpha).
    Each call draws on a small transparent layer that is then composited."""

    def __init__(self, img):
        self.img = img

    @staticmethod
    def _coords(xy):
        flat = []
        for v in xy:
            if isinstance(v, (tuple, list)):
                flat.extend(v)
            else:
                flat.append(v)
        return flat[0::2], flat[1::2]

    def _call(self, method, xy, *args, pad=0, **kw):
        xs, ys = self._coords(xy)
        pad = int(pad) + 2
        x0, y0 = int(min(xs)) - pad, int(min(ys)) - pad
        x1, y1 = int(max(xs)) + pad + 1, int(max(ys)) + pad + 1
        if x1 <= x0 or y1 <= y0:
            return
        layer = Image.new("RGBA", (x1 - x0, y1 - y0), (0, 0, 0, 0))
        if isinstance(xy[0], (tuple, list)):
            shifted = [(x - x0, y - y0) for x, y in xy]
        else:
            shifted = [v - (x0 if i % 2 == 0 else y0) for i, v in enumerate(xy)]
        getattr(ImageDraw.Draw(layer), method)(shifted, *args, **kw)
        self._composite(layer, x0, y0)

    def _composite(self, layer, x0, y0):
        """Lays layer at (x0, y0), less what falls left of or above the image."""
        if x0 >= 0 and y0 >= 0:
            self.img.alpha_composite(layer, (x0, y0))
            return
        cx, cy = max(0, -x0), max(0, -y0)
        if cx >= layer.width or cy >= layer.height:
            return
        self.img.alpha_composite(layer.crop((cx, cy, layer.width, layer.height)), (x0 + cx, y0 + cy))

    def line(self, xy, fill=None, width=1, joint=None):
        self._call("line", list(xy), fill=fill, width=width, joint=joint, pad=width)

    def ellipse(self, xy, fill=None, outline=None, width=1):
        self._call("ellipse", list(xy), fill=fill, outline=outline, width=width, pad=width)

    def rectangle(self, xy, fill=None, outline=None, width=1):
        self._call("rectangle", list(xy), fill=fill, outline=outline, width=width, pad=width)

    def rounded_rectangle(self, xy, radius=0, fill=None, outline=None, width=1):
        self._call("rounded_rectangle", list(xy), radius=radius, fill=fill, outline=outline, width=width,
                   pad=width)

    def polygon(self, xy, fill=None, outline=None):
        self._call("polygon", list(xy), fill=fill, outline=outline, pad=1)

    def arc(self, xy, start, end, fill=None, width=1):
        self._call("arc", list(xy), start, end, fill=fill, width=width, pad=width)

    def point(self, xy, fill=None):
        x, y = xy
        self.rectangle((x, y, x, y), fill=fill)

    def text(self, xy, text, font=None, fill=None, stroke_width=0, stroke_fill=None):
        x0, y0, x1, y1 = ImageDraw.Draw(Image.new("L", (1, 1))).textbbox(
            xy, text, font=font, stroke_width=stroke_width)
        x0, y0 = int(x0) - 2, int(y0) - 2
        layer = Image.new("RGBA", (int(x1) - x0 + 3, int(y1) - y0 + 3), (0, 0, 0, 0))
        ImageDraw.Draw(layer).text((xy[0] - x0, xy[1] - y0), text, font=font, fill=fill,
                                   stroke_width=stroke_width, stroke_fill=stroke_fill)
        self._composite(layer, x0, y0)


def drawer(img):
    """The right drawing object for img: blending for RGBA, plain for masks."""
    return BlendDraw(img) if img.mode == "RGBA" else ImageDraw.Draw(img)


class Canvas:
    """A supersampled RGBA drawing surface; coordinates are final pixels."""

    def __init__(self, w, h, ss=4, colour=(0, 0, 0, 0)):
        self.w, self.h, self.s = int(w), int(h), ss
        self.img = blank(self.w * ss, self.h * ss, colour)

    def S(self, v):
        return v * self.s

    def box(self, b):
        return tuple(v * self.s for v in b)

    def pts(self, points):
        return [(x * self.s, y * self.s) for x, y in points]

    def layer(self):
        return blank(self.img.width, self.img.height)

    def mask(self):
        return Image.new("L", self.img.size, 0)

    def rrect_mask(self, b, r):
        m = self.mask()
        ImageDraw.Draw(m).rounded_rectangle(self.box(b), radius=r * self.s, fill=255)
        return m

    def ellipse_mask(self, b):
        m = self.mask()
        ImageDraw.Draw(m).ellipse(self.box(b), fill=255)
        return m

    def poly_mask(self, points):
        m = self.mask()
        ImageDraw.Draw(m).polygon(self.pts(points), fill=255)
        return m

    def circle_mask(self, cx, cy, r):
        return self.ellipse_mask((cx - r, cy - r, cx + r, cy + r))

    def rect_mask(self, box):
        """The rectangle (x0, y0, x1, y1), drawn as a polygon."""
        x0, y0, x1, y1 = box
        return self.poly_mask([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])

    def vgrad_fill(self, mask, top, bottom, y0=None, y1=None):
        """Vertical gradient limited to rows y0..y1 (final pixels) inside mask."""
        W, H = self.img.size
        y0 = 0 if y0 is None else y0 * self.s
        y1 = H if y1 is None else y1 * self.s
        g = blank(W, H, rgba(top))
        band = vgrad(W, max(1, int(y1 - y0)), top, bottom)
        g.paste(band, (0, int(y0)))
        if y1 < H:
            g.paste(blank(W, H - int(y1), rgba(bottom)), (0, int(y1)))
        return fill(self.img, mask, g)

    def result(self):
        return shrink(self.img, self.w, self.h)


# ---------------------------------------------------------------- text
def text_size(text, fnt, tracking=0):
    w = 0
    for i, ch in enumerate(text):
        w += fnt.getlength(ch) + (tracking if i < len(text) - 1 else 0)
    asc, desc = fnt.getmetrics()
    return w, asc + desc


def draw_text(img, xy, text, fnt, colour, tracking=0, anchor="la", stroke=0, stroke_colour=None):
    """Draws text with optional letter spacing; anchor 'la' (left), 'ma' (centre)."""
    d = drawer(img)
    w, _ = text_size(text, fnt, tracking)
    x, y = xy
    if anchor[0] == "m":
        x -= w / 2
    elif anchor[0] == "r":
        x -= w
    if tracking == 0:
        d.text((x, y), text, font=fnt, fill=rgba(colour), stroke_width=stroke,
               stroke_fill=rgba(stroke_colour) if stroke_colour else None)
        return
    for ch in text:
        d.text((x, y), ch, font=fnt, fill=rgba(colour), stroke_width=stroke,
               stroke_fill=rgba(stroke_colour) if stroke_colour else None)
        x += fnt.getlength(ch) + tracking


def text_mask(size, xy, text, fnt, tracking=0, anchor="la", stroke=0):
    m = Image.new("L", size, 0)
    draw_text(m, xy, text, fnt, (255,), tracking, anchor, stroke, (255,) if stroke else None)
    return m


def fancy_text(img, xy, text, fnt, colour, *, tracking=0, anchor="la", outline_colour=None,
               outline_w=0, shadow_offset=None, shadow_alpha=0.7, glow_colour=None, glow_r=0,
               glow_strength=1.6, gradient=None):
    """Text with an outline, a drop shadow, a neon glow and/or a vertical gradient."""
    size = img.size
    m = text_mask(size, xy, text, fnt, tracking, anchor)
    if glow_colour is not None:
        glow(img, m.filter(ImageFilter.MaxFilter(3)), glow_colour, glow_r, glow_strength)
    if shadow_offset is not None:
        so = Image.new("L", size, 0)
        outline_w = int(round(outline_w))
        so.paste(m.filter(ImageFilter.MaxFilter(outline_w * 2 + 1)) if outline_w else m,
                 (int(shadow_offset[0]), int(shadow_offset[1])))
        fill(img, scale_mask(so.filter(ImageFilter.GaussianBlur(max(1, abs(shadow_offset[1]) // 2))),
                             shadow_alpha), (0, 0, 0))
    if outline_w:
        fill(img, m.filter(ImageFilter.MaxFilter(outline_w * 2 + 1)), outline_colour)
    if gradient:
        box = m.getbbox() or (0, 0, size[0], size[1])
        g = blank(*size, rgba(gradient[1]))
        band = vgrad(size[0], max(1, box[3] - box[1]), gradient[0], gradient[1])
        g.paste(band, (0, box[1]))
        g.paste(blank(size[0], box[1], rgba(gradient[0])), (0, 0))
        fill(img, m, g)
    else:
        fill(img, m, colour)
    return m


def fit_font(kind, text, max_w, start, tracking=0, min_size=8):
    size = start
    while size > min_size and text_size(text, font(kind, size), tracking * size / start)[0] > max_w:
        size -= 1
    return font(kind, size), tracking * size / start


def wrap_lines(text, fnt, max_w):
    lines = []
    for para in text.split("\n"):
        words, line = para.split(" "), ""
        for word in words:
            trial = (line + " " + word).strip()
            if fnt.getlength(trial) <= max_w or not line:
                line = trial
            else:
                lines.append(line)
                line = word
        lines.append(line)
    return lines


# ---------------------------------------------------------------- textures
def wood(w, h, seed, base=WOOD, dark=WOOD_DARK, light=WOOD_LIGHT, vertical=False, planks=None,
         knots=True):
    """Planks of wood with grain; planks run horizontally unless vertical."""
    rnd = random.Random(seed)
    if vertical:
        img = wood(h, w, seed, base, dark, light, False, planks, knots)
        return img.transpose(Image.Transpose.ROTATE_90)
    w, h = int(w), int(h)
    img = blank(w, h, rgba(base))
    d = BlendDraw(img)
    planks = planks or max(1, h // 46)
    ph = h / planks
    for p in range(planks):
        y0, y1 = int(p * ph), int((p + 1) * ph)
        tone = rnd.uniform(-0.10, 0.10)
        pc = lighter(base, tone) if tone > 0 else darker(base, -tone)
        d.rectangle((0, y0, w, y1), fill=rgba(pc))
        for _ in range(int((y1 - y0) * 1.3)):
            yy = rnd.uniform(y0, y1)
            amp = rnd.uniform(0.5, 3.0)
            freq = rnd.uniform(0.004, 0.02)
            phase = rnd.uniform(0, 6.28)
            c = mix(pc, dark if rnd.random() < 0.6 else light, rnd.uniform(0.15, 0.45))
            pts = [(x, yy + amp * math.sin(x * freq + phase)) for x in range(0, w + 8, 8)]
            d.line(pts, fill=rgba(c, rnd.randint(60, 150)), width=1)
        if knots and w > 120:
            for _ in range(rnd.randint(0, 2)):
                kx, ky = rnd.uniform(20, w - 20), rnd.uniform(y0 + 6, y1 - 6)
                for r in range(6, 0, -1):
                    d.ellipse((kx - r * 2.2, ky - r * 0.7, kx + r * 2.2, ky + r * 0.7),
                              outline=rgba(mix(pc, dark, 0.4 + r * 0.05), 120))
        d.line((0, y0, w, y0), fill=rgba(darker(pc, 0.55)), width=2)
        d.line((0, y0 + 2, w, y0 + 2), fill=rgba(lighter(pc, 0.18), 120), width=1)
    return img.filter(ImageFilter.GaussianBlur(0.6))


def noise(w, h, seed, amount=10, blur=1.0):
    """Grey noise layer (RGBA, mostly transparent) to roughen flat surfaces."""
    rnd = random.Random(seed)
    small = Image.new("L", (max(1, w // 2), max(1, h // 2)))
    small.putdata([rnd.randint(0, 255) for _ in range(small.width * small.height)])
    n = small.resize((w, h), Image.Resampling.BILINEAR).filter(ImageFilter.GaussianBlur(blur))
    light = n.point(lambda v: max(0, v - 128) * amount // 128)
    dark = n.point(lambda v: max(0, 128 - v) * amount // 128)
    out = blank(w, h, (0, 0, 0, 0))
    out.putalpha(dark)
    lay = blank(w, h, (255, 255, 255, 0))
    lay.putalpha(light)
    out.alpha_composite(lay)
    return out


def brick_wall(w, h, seed, base=NIGHT2, mortar=NIGHT1, bw=64, bh=26):
    rnd = random.Random(seed)
    img = blank(w, h, rgba(mortar))
    d = BlendDraw(img)
    for row, y in enumerate(range(0, h, bh)):
        off = (bw // 2) if row % 2 else 0
        for x in range(-off, w, bw):
            c = mix(base, darker(base, 0.4), rnd.random() * 0.5)
            d.rounded_rectangle((x + 2, y + 2, x + bw - 2, y + bh - 2), radius=3, fill=rgba(c))
    img.alpha_composite(noise(w, h, seed + 1, 14))
    return img.filter(ImageFilter.GaussianBlur(0.5))


def vignette(img, strength=0.55, colour=(0, 0, 0)):
    w, h = img.size
    ramp = Image.radial_gradient("L").resize((w, h)).point(
        lambda v: int(max(0, v - 110) * strength * 255 / 145))
    lay = blank(w, h, rgba(colour, 0))
    lay.putalpha(ramp)
    img.alpha_composite(lay)
    return img


def spotlight(img, cx, top, width, length, colour=(255, 230, 180), alpha=0.22):
    """A soft cone of light from (cx, top) downwards."""
    w, h = img.size
    m = Image.new("L", (w, h), 0)
    d = ImageDraw.Draw(m)
    d.polygon([(cx - width * 0.12, top), (cx + width * 0.12, top), (cx + width / 2, top + length),
               (cx - width / 2, top + length)], fill=int(255 * alpha))
    fade = Image.linear_gradient("L").resize((w, int(length))).point(lambda v: 255 - v)
    full = Image.new("L", (w, h), 0)
    full.paste(fade, (0, int(top)))
    m = ImageChops.multiply(m, full).filter(ImageFilter.GaussianBlur(width * 0.08))
    lay = blank(w, h, rgba(colour, 0))
    lay.putalpha(m)
    img.alpha_composite(lay)
    return img


# ---------------------------------------------------------------- strips and saving
def strip(frames):
    """Frames side by side (the three looks of a button, animation frames)."""
    w, h = frames[0].size
    out = blank(w * len(frames), h)
    for i, f in enumerate(frames):
        out.paste(f, (i * w, 0))
    return out


def no_colour_key(img):
    """Opaque magenta is the colour key; nudge any such pixel so art never vanishes."""
    px = img.getdata()
    if not any(p == (255, 0, 255, 255) for p in px):
        return img
    img.putdata([(254, 0, 255, 255) if p == (255, 0, 255, 255) else p for p in px])
    return img


def save_png(img, path):
    path.parent.mkdir(parents=True, exist_ok=True)
    img = no_colour_key(img.convert("RGBA"))
    if img.getextrema()[3] == (255, 255):
        img = img.convert("RGB")
    img.save(path, optimize=True)
