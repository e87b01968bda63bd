"""Records, pool items, halos, masks, broken-record pieces, genre icons and
the pictures of the items to unlock."""

import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import artlib as A
from registry import group, image, sprite_file

REC = 115          # records and covers are 115 x 115
LABEL_R = 26       # radius of the label disc (the record_mask)


# ---------------------------------------------------------------- vinyl
def vinyl(c, cx, cy, R, body=A.VINYL, shine=A.VINYL_SHINE, groove_col=None, label=None,
          label_r=None, sheen=0.55, seed=1):
    """Draws a record seen from above on canvas c."""
    disc = c.circle_mask(cx, cy, R)
    A.shadow(c.img, disc, (0, c.S(2)), c.S(2), 0.55)
    g = A.rgrad(c.S(2 * R), c.S(2 * R), A.lighter(body, 0.06), A.darker(body, 0.25))
    full = c.layer()
    full.paste(g, (int(c.S(cx - R)), int(c.S(cy - R))))
    A.fill(c.img, disc, full)
    d = A.BlendDraw(c.img)
    rnd = random.Random(seed)
    groove_col = groove_col or A.lighter(body, 0.14)
    r = R - 3
    while r > (label_r or R * 0.36) + 3:
        a = rnd.randint(25, 70)
        d.ellipse(c.box((cx - r, cy - r, cx + r, cy + r)), outline=A.rgba(groove_col, a), width=max(1, c.s // 2))
        r -= rnd.uniform(1.6, 3.2)
    # two wedges of reflected light
    for ang in (-40, 140):
        m = c.mask()
        ImageDraw.Draw(m).pieslice(c.box((cx - R + 3, cy - R + 3, cx + R - 3, cy + R - 3)),
                                   ang - 16, ang + 16, fill=int(255 * sheen))
        m = m.filter(ImageFilter.GaussianBlur(c.S(5)))
        m = ImageChops.multiply(m, disc)
        A.fill(c.img, m, shine)
    A.outline(c.img, disc, A.darker(body, 0.6), max(1, c.s // 2))
    if label:
        lr = label_r or R * 0.36
        lm = c.circle_mask(cx, cy, lr)
        A.fill(c.img, lm, label)
        inner = c.circle_mask(cx, cy, lr * 0.8)
        A.outline(c.img, inner, A.lighter(label, 0.35), max(1, c.s // 3))
        A.outline(c.img, lm, A.darker(label, 0.4), max(1, c.s // 2))
    hole = c.circle_mask(cx, cy, 2.6)
    A.fill(c.img, hole, (10, 8, 10))
    return disc


def record_image(kind):
    c = A.Canvas(REC, REC, 4)
    cx = cy = REC / 2
    R = REC / 2 - 1.5
    if kind == "gold":
        vinyl(c, cx, cy, R, body=(196, 146, 44), shine=(255, 240, 170), groove_col=(240, 200, 100),
              label=(150, 100, 24), label_r=LABEL_R, sheen=0.9)
    elif kind == "platinum":
        vinyl(c, cx, cy, R, body=(176, 184, 198), shine=(255, 255, 255), groove_col=(230, 236, 246),
              label=(110, 118, 134), label_r=LABEL_R, sheen=0.95)
    else:
        vinyl(c, cx, cy, R, label=(70, 60, 70), label_r=LABEL_R)
    if kind == "scratched":
        d = A.BlendDraw(c.img)
        rnd = random.Random(7)
        for _ in range(7):
            r0 = rnd.uniform(LABEL_R + 6, R - 4)
            a0 = rnd.uniform(0, 360)
            span = rnd.uniform(25, 80)
            d.arc(c.box((cx - r0, cy - r0, cx + r0, cy + r0)), a0, a0 + span,
                  fill=(235, 225, 215, rnd.randint(150, 230)), width=int(c.S(1)))
        for _ in range(3):
            x0, y0 = rnd.uniform(14, 100), rnd.uniform(14, 100)
            ang = rnd.uniform(0, math.pi)
            L = rnd.uniform(20, 40)
            d.line(c.box((x0, y0, x0 + math.cos(ang) * L, y0 + math.sin(ang) * L)),
                   fill=(250, 240, 230, 200), width=int(c.S(1)))
    return c.result()


def record_mask():
    """Alpha map of the label: a disc in the middle of a cover-sized square."""
    c = A.Canvas(REC, REC, 4)
    cx = cy = REC / 2
    m = c.circle_mask(cx, cy, LABEL_R)
    hole = c.circle_mask(cx, cy, 2.6)
    m = ImageChops.subtract(m, hole)
    out = A.blank(c.S(REC), c.S(REC), (255, 255, 255, 0))
    out.putalpha(m)
    return A.shrink(out, REC, REC)


def halo(size, inner, colour, width=5):
    """A glowing ring of colour just outside a shape of diameter inner."""
    c = A.Canvas(size, size, 3)
    cx = cy = size / 2
    r = inner / 2 + 1
    ring = c.ellipse_mask((cx - r - width / 2, cy - r - width / 2, cx + r + width / 2, cy + r + width / 2))
    hole = c.ellipse_mask((cx - r + 1, cy - r + 1, cx + r - 1, cy + r - 1))
    ring = ImageChops.subtract(ring, hole)
    A.glow(c.img, ring, colour, c.S(4), 1.6)
    A.fill(c.img, ring, A.lighter(colour, 0.55))
    return c.result()


def square_halo(size, inner, colour):
    """A glowing frame around a square of side inner (covers)."""
    c = A.Canvas(size, size, 3)
    o = (size - inner) / 2
    outer = c.rrect_mask((o - 2, o - 2, size - o + 2, size - o + 2), 4)
    hole = c.rrect_mask((o + 2, o + 2, size - o - 2, size - o - 2), 2)
    ring = ImageChops.subtract(outer, hole)
    A.glow(c.img, ring, colour, c.S(2), 2.0)
    A.fill(c.img, ring, A.lighter(colour, 0.5))
    return c.result()


# ---------------------------------------------------------------- shatter
def shards(rnd, cx, cy, R, count):
    """Random shard polygons of a record of radius R around (cx, cy)."""
    out = []
    angles = sorted(rnd.uniform(0, 2 * math.pi) for _ in range(count))
    for i in range(count):
        a0, a1 = angles[i], angles[(i + 1) % count] + (2 * math.pi if i == count - 1 else 0)
        pts = [(cx, cy)]
        steps = 4
        for k in range(steps + 1):
            a = a0 + (a1 - a0) * k / steps
            rr = R * rnd.uniform(0.85, 1.0)
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        out.append(((a0 + a1) / 2, pts))
    return out


def shard_layer(w, h, polys, ss=4, body=(24, 22, 26), edge=(120, 112, 124), label=None, label_r=0,
                centre=None, alpha=255):
    c = A.Canvas(w, h, ss)
    for pts in polys:
        m = c.poly_mask(pts)
        A.fill(c.img, A.scale_mask(m, alpha / 255), body)
        A.outline(c.img, m, edge, 1)
        if label and centre:
            lm = c.circle_mask(centre[0], centre[1], label_r)
            A.fill(c.img, A.scale_mask(ImageChops.multiply(lm, m), alpha / 255), label)
    return c.result()


def shatter_strip():
    """Six frames (140 x 110): the record cracks, bursts and its pieces fall apart."""
    W, H = 140, 110
    frames = []
    rnd = random.Random(11)
    base = shards(rnd, 0, 0, 54, 7)
    for f in range(6):
        t = f / 5
        polys = []
        for ang, pts in base:
            dist = 2 + 46 * t ** 0.8
            dx, dy = math.cos(ang) * dist, math.sin(ang) * dist * 0.7 + 60 * t * t
            rot = (ang - 1.5) * 0.6 * t
            moved = []
            for x, y in pts:
                xr = x * math.cos(rot) - y * math.sin(rot)
                yr = x * math.sin(rot) + y * math.cos(rot)
                s = 1 - 0.35 * t
                moved.append((W / 2 + dx + xr * s, H / 2 - 4 + dy + yr * s))
            polys.append(moved)
        alpha = int(255 * (1 - max(0, t - 0.55) / 0.45 * 0.85))
        fr = shard_layer(W, H, polys, alpha=alpha)
        if f <= 2:
            # a white flash at the moment of impact
            c = A.Canvas(W, H, 2)
            m = c.ellipse_mask((W / 2 - 30 - 20 * f, H / 2 - 24 - 12 * f, W / 2 + 30 + 20 * f, H / 2 + 20 + 12 * f))
            A.fill(c.img, A.scale_mask(m.filter(ImageFilter.GaussianBlur(c.S(10))), 0.55 - 0.17 * f),
                   (255, 240, 220))
            flash = c.result()
            flash.alpha_composite(fr)
            fr = flash
        frames.append(fr)
    return A.strip(frames)


def half_record(R, label, seed, jag_seed):
    """The upper half of a record broken across, jagged along the break."""
    w, h = int(2 * R + 6), int(R + 8)
    c = A.Canvas(w, h, 4)
    cx, cy = w / 2, R + 4
    vinyl(c, cx, cy, R, label=label, label_r=R * 0.33, seed=seed, sheen=0.5)
    rnd = random.Random(jag_seed)
    pts = [(cx + math.cos(math.radians(a)) * (R + 1), cy + math.sin(math.radians(a)) * (R + 1))
           for a in range(180, 361, 6)]
    n = 9
    for k in range(n + 1):
        x = cx + R + 1 - k * (2 * R + 2) / n
        pts.append((x, cy + (rnd.uniform(-5, 4) if 0 < k < n else 0)))
    keep = c.poly_mask(pts)
    c.img.putalpha(ImageChops.multiply(c.img.getchannel("A"), keep))
    return c.result()


def shard(size, seed):
    rnd = random.Random(seed)
    c = A.Canvas(size, size, 4)
    pts = [(size / 2 + math.cos(a) * size * rnd.uniform(0.3, 0.48), size / 2 + math.sin(a) * size * rnd.uniform(0.2, 0.4))
           for a in sorted(rnd.uniform(0, 6.28) for _ in range(4))]
    m = c.poly_mask(pts)
    A.fill(c.img, m, (30, 28, 34))
    A.outline(c.img, m, (96, 92, 104), 1)
    return c.result()


def broken_piece(kind, seed):
    """Pieces of broken records piled in a 115 x 62 band: the pile grows 50 px
    a shatter and its top 12 px hide behind the raised box. Capped for the
    blink (see blinkable)."""
    W, H = 115, 62
    rnd = random.Random(seed)
    labels = [(150, 60, 50), (60, 90, 150), (150, 110, 40), (60, 130, 70), (130, 60, 130)]
    out = A.blank(W, H)

    def place(im, cx, bottom, angle):
        im = im.rotate(angle, resample=Image.Resampling.BICUBIC, expand=True)
        out.alpha_composite(im, (int(cx - im.width / 2), int(bottom - im.height)))

    def shards(n, y0, y1):
        for k in range(n):
            place(shard(rnd.randint(10, 18), seed * 10 + k), rnd.uniform(8, W - 8), rnd.uniform(y0, y1),
                  rnd.uniform(0, 360))

    if kind in ("half1", "half2"):
        R = 44 if kind == "half1" else 38
        place(half_record(R, rnd.choice(labels), seed, seed + 1), 52 if kind == "half1" else 64, H - 1,
              -7 if kind == "half1" else 9)
        shards(4, H - 2, H + 4)
    elif kind == "one":
        place(half_record(34, labels[seed % 5], seed, seed + 2), 36, H - 2, 16)
        place(half_record(32, labels[seed % 5], seed, seed + 3).transpose(Image.Transpose.FLIP_LEFT_RIGHT),
              80, H - 1, -14)
        shards(3, H - 2, H + 4)
    else:
        place(half_record(42, labels[(seed + 1) % 5], seed, seed + 4), 66, H - 8, 6)
        place(half_record(30, labels[seed % 5], seed + 1, seed + 5), 36, H, -12)
        shards(5, H - 4, H + 4)
    return blinkable(out)


def blinkable(img):
    """img with every colour channel capped at 160: the game blinks an item by
    drawing a brightened copy, and a brighter channel would wrap round."""
    *colours, alpha = img.split()
    return Image.merge("RGBA", [ch.point(lambda v: min(v, 160)) for ch in colours] + [alpha])


# ---------------------------------------------------------------- pool items
def cover_back():
    """The back of an album sleeve: card with a track list and the shop logo."""
    c = A.Canvas(REC, REC, 4)
    m = c.rrect_mask((0, 0, REC, REC), 2)
    c.vgrad_fill(m, (226, 206, 170), (196, 170, 128))
    d = A.BlendDraw(c.img)
    rnd = random.Random(3)
    A.fill(c.img, c.rrect_mask((6, 6, REC - 6, 30), 3), (60, 34, 48))
    f = A.font("display", c.S(12))
    A.draw_text(c.img, (c.S(REC / 2), c.S(10)), "VINTRA", f, A.NEON_YELLOW, tracking=c.S(2), anchor="ma")
    for i in range(8):
        y = 38 + i * 8.6
        w = rnd.uniform(40, 72)
        d.rounded_rectangle(c.box((12, y, 12 + w, y + 3.2)), radius=c.S(1), fill=(110, 84, 60, 200))
        d.rounded_rectangle(c.box((92, y, 103, y + 3.2)), radius=c.S(1), fill=(110, 84, 60, 160))
    # barcode
    for i in range(14):
        x = 72 + i * 2.2
        d.rectangle(c.box((x, 100, x + (1.2 if i % 3 else 0.6), 109)), fill=(40, 30, 28))
    # a little record in the corner
    vinyl(c, 24, 104, 7, sheen=0.3)
    A.outline(c.img, m, (120, 90, 60), 1)
    A.inner_shade(c.img, m, 0.15, 0.25)
    return c.result()


def turntable_image():
    S = 121
    c = A.Canvas(S, S, 4)
    plinth = c.rrect_mask((2, 2, S - 2, S - 2), 10)
    A.shadow(c.img, plinth, (0, c.S(2)), c.S(3), 0.6)
    wood = A.wood(S, S, 21, (150, 90, 50), A.WOOD_DARK, A.WOOD_PALE, planks=3).resize((c.S(S), c.S(S)))
    A.fill(c.img, plinth, wood)
    A.inner_shade(c.img, plinth, 0.22, 0.35)
    A.outline(c.img, plinth, (48, 26, 14), c.S(1) // 2 or 1)
    # platter with slipmat and a record
    cx, cy, R = 54, 60, 47
    pl = c.ellipse_mask((cx - R - 3, cy - R - 3, cx + R + 3, cy + R + 3))
    c.vgrad_fill(pl, (200, 200, 208), (110, 110, 120))
    vinyl(c, cx, cy, R, label=A.NEON_PINK, label_r=13, seed=5)
    # tonearm
    d = A.BlendDraw(c.img)
    piv = (104, 20)
    A.fill(c.img, c.circle_mask(piv[0], piv[1], 8), (190, 190, 200))
    A.fill(c.img, c.circle_mask(piv[0], piv[1], 4), (70, 70, 80))
    d.line(c.pts([piv, (106, 70), (86, 92)]), fill=(220, 220, 228), width=int(c.S(3)), joint="curve")
    A.fill(c.img, c.rrect_mask((80, 88, 92, 100), 2), (60, 60, 66))
    # neon power lamp and knob
    A.glow(c.img, c.ellipse_mask((104, 100, 112, 108)), A.NEON_CYAN, c.S(3), 1.5)
    A.fill(c.img, c.ellipse_mask((104, 100, 112, 108)), A.lighter(A.NEON_CYAN, 0.5))
    return c.result()


def clock_image():
    S = REC
    c = A.Canvas(S, S, 4)
    cx, cy, R = S / 2, S / 2 + 6, 44
    d = A.BlendDraw(c.img)
    # bells and legs
    for sx in (-1, 1):
        bell = c.ellipse_mask((cx + sx * 30 - 17, 6, cx + sx * 30 + 17, 36))
        A.shadow(c.img, bell, (0, c.S(1)), c.S(2), 0.5)
        c.vgrad_fill(bell, A.lighter(A.RED, 0.3), A.darker(A.RED, 0.35), 6, 36)
        A.outline(c.img, bell, (60, 16, 14), 1)
        d.line(c.pts([(cx + sx * 26, cy + R - 8), (cx + sx * 36, S - 2)]), fill=(60, 40, 30), width=int(c.S(5)))
    d.line(c.pts([(cx - 30, 12), (cx, 4), (cx + 30, 12)]), fill=(90, 70, 60), width=int(c.S(3)), joint="curve")
    case = c.circle_mask(cx, cy, R)
    A.shadow(c.img, case, (0, c.S(2)), c.S(3), 0.6)
    c.vgrad_fill(case, A.lighter(A.RED, 0.25), A.darker(A.RED, 0.4), cy - R, cy + R)
    A.outline(c.img, case, (60, 16, 14), 1)
    face = c.ellipse_mask((cx - R + 8, cy - R + 8, cx + R - 8, cy + R - 8))
    A.fill(c.img, face, A.rgrad(c.S(S), c.S(S), (255, 250, 236), (226, 210, 180)).crop((0, 0, c.S(S), c.S(S))))
    A.outline(c.img, face, (120, 90, 70), 1)
    for i in range(12):
        a = math.radians(i * 30 - 90)
        r1, r2 = R - 12, R - (16 if i % 3 else 19)
        d.line(c.box((cx + math.cos(a) * r1, cy + math.sin(a) * r1, cx + math.cos(a) * r2, cy + math.sin(a) * r2)),
               fill=(60, 40, 34), width=int(c.S(1.5 if i % 3 else 2.5)))
    # hands at ten to two
    for ang, L, wd in ((-60, 20, 3.5), (-150 + 360, 28, 2.5)):
        a = math.radians(ang - 90)
        d.line(c.box((cx, cy, cx + math.cos(a) * L, cy + math.sin(a) * L)), fill=(40, 26, 22), width=int(c.S(wd)))
    a = math.radians(110)
    d.line(c.box((cx, cy, cx + math.cos(a) * 30, cy + math.sin(a) * 30)), fill=A.RED, width=int(c.S(1)))
    A.fill(c.img, c.circle_mask(cx, cy, 3), (40, 26, 22))
    hl = c.ellipse_mask((cx - R + 12, cy - R + 10, cx - 4, cy - 16))
    A.fill(c.img, A.scale_mask(hl.filter(ImageFilter.GaussianBlur(c.S(3))), 0.35), (255, 255, 255))
    return c.result()


def adapter_image(platinum):
    """The 45 adapter (the cleaner): a plastic spider insert seen from above.
    The plain one blinks, so it is capped (see blinkable)."""
    S = REC
    c = A.Canvas(S, S, 4)
    cx = cy = S / 2
    if platinum:
        body, light, dark, edge = (214, 220, 232), (255, 255, 255), (130, 138, 156), (70, 74, 90)
    else:
        body, light, dark, edge = (150, 116, 36), (160, 140, 70), (92, 64, 14), (50, 34, 8)
    R = 48
    ring = c.circle_mask(cx, cy, R)
    inner = c.ellipse_mask((cx - R + 11, cy - R + 11, cx + R - 11, cy + R - 11))
    hub = c.circle_mask(cx, cy, 19)
    shape = ImageChops.subtract(ring, inner)
    shape = ImageChops.lighter(shape, hub)
    for k in range(3):
        a = math.radians(90 + k * 120)
        pts = []
        for da, rr in ((-0.28, 16), (0.28, 16), (0.16, R - 6), (-0.16, R - 6)):
            pts.append((cx + math.cos(a + da) * rr, cy + math.sin(a + da) * rr))
        shape = ImageChops.lighter(shape, c.poly_mask(pts))
    hole = c.circle_mask(cx, cy, 6)
    shape = ImageChops.subtract(shape, hole)
    A.shadow(c.img, shape, (0, c.S(2)), c.S(3), 0.6)
    c.vgrad_fill(shape, light, dark, cy - R, cy + R)
    A.fill(c.img, A.scale_mask(ImageChops.multiply(shape, A.Image.radial_gradient("L").resize(c.img.size)), 0.35), body)
    A.outline(c.img, shape, edge, 1)
    # the three little nubs round the hole
    for k in range(3):
        a = math.radians(30 + k * 120)
        x, y = cx + math.cos(a) * 9, cy + math.sin(a) * 9
        A.fill(c.img, c.circle_mask(x, y, 2.5), dark)
    A.fill(c.img, A.scale_mask(c.ellipse_mask((cx - 30, cy - 42, cx + 6, cy - 28)).filter(
        ImageFilter.GaussianBlur(c.S(2))), 0.4), light)
    return c.result() if platinum else blinkable(c.result())


def locked_slot():
    c = A.Canvas(REC, REC, 4)
    m = c.rrect_mask((1, 1, REC - 1, REC - 1), 4)
    c.vgrad_fill(m, (70, 48, 78), (34, 22, 40))
    vinyl(c, REC / 2, REC / 2, 44, body=(40, 32, 46), shine=(90, 80, 100), label=(60, 46, 66), sheen=0.25)
    # padlock
    cx, cy = REC / 2, REC / 2 + 6
    d = A.BlendDraw(c.img)
    d.arc(c.box((cx - 12, cy - 26, cx + 12, cy - 2)), 180, 360, fill=(200, 190, 170), width=int(c.S(4)))
    body = c.rrect_mask((cx - 17, cy - 12, cx + 17, cy + 16), 4)
    A.shadow(c.img, body, (0, c.S(1)), c.S(2), 0.6)
    c.vgrad_fill(body, A.GOLD, A.GOLD_DARK, cy - 12, cy + 16)
    A.outline(c.img, body, (80, 54, 10), 1)
    A.fill(c.img, c.ellipse_mask((cx - 3.5, cy - 3, cx + 3.5, cy + 4)), (60, 40, 10))
    A.fill(c.img, c.rrect_mask((cx - 1.5, cy + 2, cx + 1.5, cy + 10), 1), (60, 40, 10))
    A.outline(c.img, m, (120, 90, 140), 1)
    return c.result()


# ---------------------------------------------------------------- genre icons
def genre_pictogram(md, c, genre, cx, cy, s):
    """White pictogram of a genre in a mask, centred at (cx, cy), size s."""
    P = lambda pts: md.polygon(c.pts([(cx + x * s, cy + y * s) for x, y in pts]), fill=255)
    E = lambda x0, y0, x1, y1, **k: md.ellipse(c.box((cx + x0 * s, cy + y0 * s, cx + x1 * s, cy + y1 * s)), **k)
    L = lambda pts, w: md.line(c.pts([(cx + x * s, cy + y * s) for x, y in pts]), fill=255,
                               width=max(1, int(c.S(w * s))), joint="curve")
    if genre == "rock":           # lightning bolt
        P([(0.12, -0.9), (-0.5, 0.12), (-0.04, 0.12), (-0.2, 0.9), (0.5, -0.2), (0.04, -0.2), (0.28, -0.9)])
    elif genre == "jazz":         # two beamed notes
        E(-0.62, 0.3, -0.1, 0.72, fill=255)
        E(0.18, 0.16, 0.7, 0.58, fill=255)
        L([(-0.16, 0.5), (-0.16, -0.62)], 0.13)
        L([(0.64, 0.36), (0.64, -0.76)], 0.13)
        P([(-0.22, -0.72), (0.7, -0.86), (0.7, -0.6), (-0.22, -0.46)])
    elif genre == "disco":        # mirror ball
        E(-0.72, -0.62, 0.72, 0.82, fill=255)
        for k in range(-2, 3):
            md.line(c.pts([(cx - 0.7 * s, cy + (0.1 + k * 0.26) * s), (cx + 0.7 * s, cy + (0.1 + k * 0.26) * s)]),
                    fill=0, width=max(1, int(c.S(0.05 * s))))
        for k in (-0.36, 0, 0.36):
            md.arc(c.box((cx + (k - 0.3) * s, cy - 0.62 * s, cx + (k + 0.3) * s, cy + 0.82 * s)), 0, 360,
                   fill=0, width=max(1, int(c.S(0.05 * s))))
        L([(0, -0.62), (0, -0.92)], 0.08)
    elif genre == "hiphop":       # microphone
        E(-0.34, -0.9, 0.34, -0.18, fill=255)
        P([(-0.2, -0.2), (0.2, -0.2), (0.1, 0.5), (-0.1, 0.5)])
        P([(-0.36, 0.56), (0.36, 0.56), (0.3, 0.8), (-0.3, 0.8)])
        md.arc(c.box((cx - 0.56 * s, cy - 0.9 * s, cx + 0.56 * s, cy + 0.16 * s)), 20, 160, fill=255,
               width=max(1, int(c.S(0.1 * s))))
    elif genre == "country":      # cowboy hat
        P([(-0.9, 0.2), (-0.6, 0.42), (0.6, 0.42), (0.9, 0.2), (0.6, 0.3), (-0.6, 0.3)])
        P([(-0.46, 0.3), (-0.4, -0.44), (-0.14, -0.6), (0, -0.42), (0.14, -0.6), (0.4, -0.44), (0.46, 0.3)])
        md.line(c.pts([(cx - 0.44 * s, cy + 0.12 * s), (cx + 0.44 * s, cy + 0.12 * s)]), fill=0,
                width=max(1, int(c.S(0.1 * s))))
    elif genre == "reggae":       # palm
        L([(0.05, 0.9), (0.0, 0.3), (-0.1, -0.3)], 0.14)
        for ang in (200, 240, 290, 330, 20):
            a = math.radians(ang)
            tip = (-0.1 + math.cos(a) * 0.85, -0.35 + math.sin(a) * 0.6)
            mid = (-0.1 + math.cos(a) * 0.45, -0.45 + math.sin(a) * 0.35)
            P([(-0.1, -0.35), (mid[0] - 0.1, mid[1] - 0.08), tip, (mid[0] + 0.1, mid[1] + 0.08)])
        md.line(c.pts([(cx - 0.8 * s, cy + 0.9 * s), (cx + 0.8 * s, cy + 0.9 * s)]), fill=255,
                width=max(1, int(c.S(0.1 * s))))
    elif genre == "techno":       # wave
        pts = []
        for i in range(21):
            x = -0.85 + i * 0.085
            y = 0.55 * math.sin(i * 0.95) * (1 - abs(x) * 0.3)
            pts.append((x, y if i % 2 else -y))
        L(pts, 0.12)
    elif genre == "classical":    # treble clef-ish: violin
        E(-0.42, -0.1, 0.42, 0.82, fill=255)
        E(-0.32, -0.62, 0.32, 0.08, fill=255)
        md.ellipse(c.box((cx - 0.12 * s, cy + 0.2 * s, cx + 0.12 * s, cy + 0.5 * s)), fill=0)
        L([(0, -0.6), (0, -0.95)], 0.12)
        L([(0.5, -0.8), (-0.5, 0.75)], 0.06)


def genre_icon(genre, size):
    c = A.Canvas(size, size, 4)
    col = A.GENRE_COLOURS[genre]
    R = size / 2 - (size * 0.1 if size > 60 else max(1.5, size * 0.04))
    cx = cy = size / 2
    disc = c.circle_mask(cx, cy, R)
    if size > 60:
        A.glow(c.img, disc, col, c.S(size * 0.035), 1.0)
    A.shadow(c.img, disc, (0, c.S(max(1, size * 0.03))), c.S(max(1, size * 0.03)), 0.6)
    c.vgrad_fill(disc, A.lighter(col, 0.3), A.darker(col, 0.35), cy - R, cy + R)
    ring = c.circle_mask(cx, cy, R * 0.86)
    A.outline(c.img, ring, A.lighter(col, 0.45), max(1, int(c.S(size * 0.012))))
    m = c.mask()
    genre_pictogram(ImageDraw.Draw(m), c, genre, cx, cy, R * 0.58)
    A.shadow(c.img, m, (0, c.S(max(1, size * 0.02))), c.S(max(0.5, size * 0.015)), 0.5)
    A.fill(c.img, m, A.CREAM)
    A.outline(c.img, disc, A.darker(col, 0.6), max(1, int(c.S(size * 0.015))))
    hl = c.ellipse_mask((cx - R * 0.7, cy - R * 0.92, cx + R * 0.7, cy - R * 0.2))
    A.fill(c.img, A.scale_mask(ImageChops.multiply(hl, disc).filter(ImageFilter.GaussianBlur(c.S(size * 0.03))), 0.22),
           (255, 255, 255))
    return c.result()


# ---------------------------------------------------------------- unlock pictures
def unlock_record(kind):
    S = 120
    c = A.Canvas(S, S, 4)
    col = A.GOLD if kind == "gold" else A.PLATINUM
    A.glow(c.img, c.ellipse_mask((8, 8, S - 8, S - 8)), col, c.S(8), 1.0)
    img = c.result()
    rec = record_image(kind)
    img.alpha_composite(rec.resize((104, 104), Image.Resampling.LANCZOS), (8, 8))
    return sparkle_over(img, [(22, 24, 12), (96, 30, 9), (92, 92, 11)])


def sparkle_over(img, spots):
    c = A.Canvas(img.width, img.height, 4)
    for x, y, r in spots:
        m = star_mask(c, x, y, r, 4, 0.22)
        A.glow(c.img, m, (255, 255, 220), c.S(2), 1.5)
        A.fill(c.img, m, (255, 255, 255))
    out = img.copy()
    out.alpha_composite(c.result())
    return out


def star_mask(c, x, y, r, points=4, inner=0.3, rot=-90):
    """A star centred at (x, y) whose inner corners lie at inner x r."""
    pts = []
    for i in range(points * 2):
        a = math.radians(rot + i * 180 / points)
        rr = r if i % 2 == 0 else r * inner
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    return c.poly_mask(pts)


def store_opening():
    S = 120
    c = A.Canvas(S, S, 4)
    front = c.rrect_mask((8, 30, 112, 114), 4)
    A.shadow(c.img, front, (0, c.S(2)), c.S(3), 0.6)
    A.fill(c.img, front, A.wood(S, S, 33, A.WOOD, A.WOOD_DARK, A.WOOD_LIGHT, vertical=True, planks=6)
           .resize(c.img.size))
    A.outline(c.img, front, (40, 20, 10), 1)
    # awning stripes
    for i in range(8):
        col = A.NEON_PINK if i % 2 == 0 else A.CREAM
        pts = [(4 + i * 14, 18), (18 + i * 14, 18), (18 + i * 14, 36), (4 + i * 14, 36)]
        A.fill(c.img, c.poly_mask(pts), A.darker(col, 0.1))
    for i in range(8):
        A.fill(c.img, c.ellipse_mask((4 + i * 14, 30, 18 + i * 14, 42)),
               A.darker(A.NEON_PINK if i % 2 == 0 else A.CREAM, 0.1))
    # window with records and the door
    win = c.rrect_mask((16, 50, 68, 96), 3)
    A.fill(c.img, win, A.vgrad(c.S(S), c.S(S), (255, 220, 150), (230, 150, 70)))
    for i, lc in enumerate([A.GENRE_COLOURS["rock"], A.GENRE_COLOURS["jazz"], A.GENRE_COLOURS["reggae"]]):
        vinyl(c, 27 + i * 15, 78, 9, label=lc, label_r=3.5, sheen=0.3, seed=i)
    A.outline(c.img, win, (40, 20, 10), 1)
    door = c.rrect_mask((76, 50, 104, 112), 3)
    A.fill(c.img, door, (70, 40, 30))
    A.outline(c.img, door, (30, 14, 8), 1)
    # neon OPEN sign
    sign = c.rrect_mask((20, 2, 100, 18), 5)
    A.fill(c.img, sign, (30, 16, 34))
    fnt = A.font("display", c.S(13))
    A.fancy_text(c.img, (c.S(60), c.S(2.5)), "OPEN", fnt, (255, 236, 250), tracking=c.S(2), anchor="ma",
                 glow_colour=A.NEON_PINK, glow_r=c.S(3))
    return sparkle_over(c.result(), [(10, 8, 8), (110, 12, 7)])


def retirement():
    S = 120
    c = A.Canvas(S, S, 4)
    d = A.BlendDraw(c.img)
    sky = c.ellipse_mask((4, 4, S - 4, S - 4))
    c.vgrad_fill(sky, (255, 150, 90), (120, 60, 130), 4, S - 4)
    sun = c.ellipse_mask((36, 40, 84, 88))
    A.glow(c.img, ImageChops.multiply(sun, sky), A.NEON_YELLOW, c.S(6), 1.2)
    A.fill(c.img, ImageChops.multiply(sun, sky), (255, 220, 110))
    sea = c.rect_mask((0, 72, S, S))
    A.fill(c.img, ImageChops.multiply(sea, sky), (40, 60, 120))
    for i in range(4):
        y = 78 + i * 8
        d.line(c.box((40 - i * 6, y, 80 + i * 6, y)), fill=(255, 200, 140, 120), width=int(c.S(1)))
    # rocking chair silhouette
    L = lambda pts, w: d.line(c.pts(pts), fill=(30, 16, 28), width=int(c.S(w)), joint="curve")
    L([(28, 40), (34, 86)], 4)
    L([(34, 70), (62, 70)], 4)
    L([(58, 70), (58, 90)], 3)
    L([(34, 86), (34, 92)], 3)
    d.arc(c.box((18, 70, 78, 100)), 20, 160, fill=(30, 16, 28), width=int(c.S(4)))
    # record on the wall (a sunset record)
    A.outline(c.img, sky, (255, 236, 214), 2)
    return sparkle_over(c.result(), [(98, 22, 8)])


# ---------------------------------------------------------------- catalogue
def make_all():
    group("records (115 x 115; the label disc of record_mask lies over the middle)")
    for key, kind in [("record", "normal"), ("record_scratched", "scratched"),
                      ("goldRecord", "gold"), ("platinumRecord", "platinum")]:
        image(key, record_image(kind), key.lower() + ".png")
    image(None, record_mask(), "record_mask.png")
    image("record_halo", halo(139, 115, A.NEON_CYAN), "record_halo.png")
    image("record_shattered", shatter_strip(), "record_shattered.png")
    sprite_file("sprite_record_shattered", "record_shattered.xml", "record_shattered.png",
                [(False, 1, [2, 2, 2, 2, 2, 2])])

    group("broken-record pile pieces (115 x 62)")
    for key, kind, seed in [("brokenRecordsHalf1", "half1", 41), ("brokenRecordsHalf2", "half2", 42),
                            ("brokenRecordsOne", "one", 43), ("brokenRecordsTwo", "two", 44)]:
        img = broken_piece(kind, seed)
        image(key, img, key.lower() + ".png")
        image(key + "_flip", img.transpose(Image.Transpose.FLIP_LEFT_RIGHT), key.lower() + "_flip.png")

    group("pool items")
    image("coverBack", cover_back(), "coverback.png")
    image("cover_halo", square_halo(121, 115, A.NEON_YELLOW), "cover_halo.png")
    image("turntable", turntable_image(), "turntable.png")
    image("turntable_halo", halo(141, 121, A.NEON_PINK, 6), "turntable_halo.png")
    image("clock", clock_image(), "clock.png")
    image("cleaner", adapter_image(False), "cleaner.png")
    image("cleanerPlatinum", adapter_image(True), "cleanerplatinum.png")
    image("rareRecordLocked", locked_slot(), "rarerecordlocked.png")

    group("genre icons (small 30 x 30 on covers and crates, big 160 x 160 in the level intro)")
    for g in A.GENRES:
        image("genreIcon_" + g, genre_icon(g, 30), f"genreicon_{g}.png")
    for g in A.GENRES:
        image("genreIcon_" + g + "_big", genre_icon(g, 160), f"genreicon_{g}_big.png")

    group("pictures of the items still to unlock (score card)")
    image("goldRecordUnlock", unlock_record("gold"), "goldrecordunlock.png")
    image("platinumRecordUnlock", unlock_record("platinum"), "platinumrecordunlock.png")
    image("storeOpening", store_opening(), "storeopening.png")
    image("retirement", retirement(), "retirement.png")
