"""Objects of the shop: stereo, speakers, light bars, crates and their record
stacks, column boxes, stars, the score card, the record stack, overlays of
the playing screen, the computer gadget and the loading overlay."""

import math
import random

from PIL import Image, ImageChops, ImageDraw

import artlib as A
import items
import ui
from registry import P, group, image, sprite_file


# ---------------------------------------------------------------- stereo
def speaker():
    w, h = 54, 104
    c = A.Canvas(w, h, 4)
    box = c.rrect_mask((1, 1, w - 1, h - 1), 6)
    A.shadow(c.img, box, (0, c.S(2)), c.S(2), 0.6)
    A.fill(c.img, box, A.wood(w, h, 61, (110, 62, 34), A.WOOD_DARK, A.WOOD_LIGHT, vertical=True, planks=2)
           .resize(c.img.size))
    A.inner_shade(c.img, box, 0.2, 0.3)
    A.outline(c.img, box, (30, 14, 8), 1)
    grille = c.rrect_mask((6, 6, w - 6, h - 6), 4)
    A.fill(c.img, grille, (26, 20, 24))
    for cy, r in ((30, 19), (76, 22)):
        cone = c.circle_mask(w / 2, cy, r)
        A.fill(c.img, cone, A.rgrad(c.S(w), c.S(h), (80, 74, 84), (20, 16, 22)).resize(c.img.size))
        A.outline(c.img, cone, (110, 100, 110), 1)
        dome = c.circle_mask(w / 2, cy, r * 0.35)
        c.vgrad_fill(dome, (120, 110, 126), (40, 34, 44), cy - r * 0.35, cy + r * 0.35)
    return c.result()


def light_bar(colour):
    w, h = 14, 56
    c = A.Canvas(w, h, 4)
    m = c.rrect_mask((2, 1, w - 2, h - 1), 4)
    A.glow(c.img, m, colour, c.S(2.5), 1.6)
    c.vgrad_fill(m, A.lighter(colour, 0.75), A.lighter(colour, 0.25), 1, h - 1)
    core = c.rrect_mask((5, 4, w - 5, h - 4), 2)
    A.fill(c.img, A.scale_mask(core, 0.7), (255, 255, 255))
    return c.result()


def light_bar_socket(c, x, y):
    m = c.rrect_mask((x + 2, y + 1, x + 12, y + 55), 4)
    A.fill(c.img, m, (30, 24, 34))
    A.outline(c.img, m, (70, 60, 76), 1)


def stereo_background():
    """The DJ cabinet (226 x 244): speakers stand on its top corners, the
    amplifier with the light-bar display between them, two decks below: the
    left deck takes the caught turntable, the right one spins the house record."""
    w, h = 226, 244
    c = A.Canvas(w, h, 3)
    body = c.rrect_mask((2, 4, w - 2, h - 2), 10)
    A.shadow(c.img, body, (0, c.S(3)), c.S(4), 0.6)
    A.fill(c.img, body, A.wood(w, h, 71, (94, 52, 30), A.WOOD_DARK, A.WOOD, planks=5).resize(c.img.size))
    A.inner_shade(c.img, body, 0.15, 0.35)
    A.outline(c.img, body, (30, 14, 8), c.S(1))
    # amplifier
    amp = c.rrect_mask((56, 8, 170, 104), 6)
    c.vgrad_fill(amp, (60, 58, 66), (26, 24, 30), 8, 104)
    A.outline(c.img, amp, (12, 10, 14), 1)
    disp = c.rrect_mask((60, 12, 166, 78), 4)
    A.fill(c.img, disp, (10, 8, 14))
    for i in range(5):
        light_bar_socket(c, P("lightBar_x") - P("stereo_x") + i * P("lightBarSpacing_x"),
                         P("lightBar_y") - P("stereo_y") + 0)
    # a strip for the multiplier text and two knobs
    strip = c.rrect_mask((60, 82, 166, 100), 3)
    A.fill(c.img, strip, (18, 12, 16))
    A.outline(c.img, strip, (80, 40, 50), 1)
    # decks
    deck = c.rrect_mask((8, 108, 218, 238), 8)
    c.vgrad_fill(deck, (48, 40, 50), (24, 20, 26), 108, 238)
    A.outline(c.img, deck, (10, 8, 12), 1)
    tx = 30 - 2
    ty = P("stereo_turntable_offsetY") - 2
    slot = c.rrect_mask((tx, ty, tx + 125, ty + 125), 10)
    A.fill(c.img, slot, (14, 10, 16))
    A.outline(c.img, slot, A.darker(A.NEON_PINK, 0.2), 1)
    f = A.font("display", c.S(9))
    A.fancy_text(c.img, (c.S(tx + 62), c.S(ty + 56)), "TURNTABLE", f, (120, 70, 100), anchor="ma", tracking=c.S(1))
    # right deck platter (the playing record spins on it)
    px = P("turntable_playing_x") - P("stereo_x")
    py = P("turntable_playing_y") - P("stereo_y")
    pr = 84 * 0.7 / 2
    plat = c.ellipse_mask((px + pr - pr - 3, py + pr - pr - 3, px + pr + pr + 3, py + pr + pr + 3))
    c.vgrad_fill(plat, (170, 170, 180), (80, 80, 90))
    A.outline(c.img, plat, (20, 20, 24), 1)
    # pitch fader and buttons
    fad = c.rrect_mask((px + 4, py + 64, px + 56, py + 70), 2)
    A.fill(c.img, fad, (12, 10, 12))
    A.fill(c.img, c.rrect_mask((px + 22, py + 60, px + 30, py + 74), 2), (200, 200, 210))
    for i, col in enumerate((A.NEON_CYAN, A.NEON_PINK)):
        b = c.ellipse_mask((px + 8 + i * 18, py + 80, px + 18 + i * 18, py + 90))
        A.glow(c.img, b, col, c.S(2), 1.0)
        A.fill(c.img, b, A.lighter(col, 0.3))
    return c.result()


def playing_record_strip():
    """The house record spinning on the right deck: 8 frames of 84 x 84."""
    frames = []
    for f in range(8):
        c = A.Canvas(84, 84, 4)
        items.vinyl(c, 42, 42, 40, label=A.NEON_PINK, label_r=13, seed=9, sheen=0.5)
        m = c.mask()
        d = ImageDraw.Draw(m)
        a = math.radians(f * 45)
        # a mark on the label and a bright groove show the turning
        x, y = 42 + math.cos(a) * 8, 42 + math.sin(a) * 8
        d.ellipse(c.box((x - 2.5, y - 2.5, x + 2.5, y + 2.5)), fill=255)
        A.fill(c.img, m, A.CREAM)
        m = c.mask()
        ImageDraw.Draw(m).arc(c.box((42 - 30, 42 - 30, 42 + 30, 42 + 30)), f * 45, f * 45 + 40,
                              fill=160, width=c.S(2))
        A.fill(c.img, m, (200, 190, 220))
        frames.append(c.result())
    return A.strip(frames)


# ---------------------------------------------------------------- crates
CRATE_W = CRATE_H = 110
CRATE_WOODS = [(150, 96, 52), (120, 74, 40), (172, 120, 70), (104, 60, 38)]


def crate_body(n):
    c = A.Canvas(CRATE_W, CRATE_H, 3)
    base = CRATE_WOODS[n]
    back = c.rrect_mask((2, 18, CRATE_W - 2, CRATE_H - 2), 4)
    A.shadow(c.img, back, (0, c.S(3)), c.S(3), 0.6)
    A.fill(c.img, back, A.darker(base, 0.45))
    # side posts
    for x in (2, CRATE_W - 12):
        post = c.rrect_mask((x, 12, x + 10, CRATE_H - 2), 3)
        A.fill(c.img, post, A.wood(10, CRATE_H, 80 + n, base, A.WOOD_DARK, A.WOOD_PALE, vertical=True, planks=1)
               .resize(c.img.size))
        A.outline(c.img, post, (40, 20, 10), 1)
    return c.result()


def crate_front(n):
    c = A.Canvas(CRATE_W, CRATE_H, 3)
    base = CRATE_WOODS[n]
    d = A.BlendDraw(c.img)
    front = c.rrect_mask((0, 56, CRATE_W, CRATE_H), 5)
    planks = A.wood(CRATE_W, CRATE_H, 90 + n, base, A.WOOD_DARK, A.WOOD_PALE, planks=4).resize(c.img.size)
    A.fill(c.img, front, planks)
    A.inner_shade(c.img, front, 0.25, 0.35)
    A.outline(c.img, front, (40, 20, 10), c.S(1))
    # a hand hole and stencilled genre badge frame
    hole = c.rrect_mask((64, 66, 98, 76), 5)
    A.fill(c.img, hole, (30, 16, 10))
    # chalkboard tag rising from the front panel (the count label sits on it)
    tag = c.rrect_mask((26, 6, 74, 36), 4)
    A.shadow(c.img, tag, (0, c.S(2)), c.S(2), 0.6)
    A.fill(c.img, tag, (34, 40, 36))
    A.outline(c.img, tag, (170, 130, 80), c.S(1))
    d.line(c.box((50, 36, 50, 58)), fill=(120, 80, 40), width=c.S(3))
    return c.result()


def crate_records(n):
    """n records (0 to 10) standing in a crate, seen from the front: the
    sleeves' top edges rise behind one another above the front panel."""
    w, h = 98, 62
    if n == 0:
        return A.blank(w, h)
    c = A.Canvas(w, h, 3)
    rnd = random.Random(200)
    cols = [A.GENRE_COLOURS[g] for g in A.GENRES] + [A.CREAM, (70, 70, 80)]
    picks = [cols[rnd.randrange(len(cols))] for _ in range(10)]
    for i in reversed(range(n)):
        top = h - 10 - i * 5
        x0, x1 = 6 + rnd.uniform(-3, 3), 92 + rnd.uniform(-3, 3)
        col = picks[i]
        if i % 3 == 1:
            rec = c.ellipse_mask((x0 + 18, top - 9, x0 + 44, top + 17))
            A.fill(c.img, rec, A.VINYL)
        sleeve = c.rrect_mask((x0, top, x1, h + 4), 2)
        A.shadow(c.img, sleeve, (0, c.S(-1)), c.S(1), 0.6)
        c.vgrad_fill(sleeve, A.lighter(col, 0.3), A.darker(col, 0.25), top, top + 12)
        A.outline(c.img, sleeve, A.darker(col, 0.6), 1)
    return c.result()


def cover_box():
    """Column box (117 x 150): a lit display stand; the item stands at (1, 12)."""
    w, h = 117, 150
    c = A.Canvas(w, h, 3)
    back = c.rrect_mask((0, 0, w, h), 8)
    A.shadow(c.img, back, (0, c.S(3)), c.S(3), 0.6)
    c.vgrad_fill(back, (80, 44, 70), (40, 20, 36))
    A.outline(c.img, back, (20, 8, 16), c.S(1))
    slot = c.rrect_mask((1, 12, 116, 127), 2)
    A.fill(c.img, slot, (22, 12, 22))
    A.glow(c.img, A.inner_edge(slot, c.S(1) * 2 + 1), A.NEON_CYAN, c.S(3), 1.2)
    # a small arrow in the slot
    m = c.poly_mask([(46, 60), (71, 60), (71, 70), (80, 70), (58.5, 90), (37, 70), (46, 70)])
    A.fill(c.img, A.scale_mask(m, 0.35), A.NEON_CYAN)
    # base plank
    base = c.rrect_mask((0, 128, w, h), 4)
    c.vgrad_fill(base, A.WOOD_PALE, A.WOOD, 128, h)
    A.outline(c.img, base, (40, 20, 10), c.S(1))
    for x in (6, w - 12):
        A.fill(c.img, c.ellipse_mask((x, 136, x + 6, 142)), (60, 40, 30))
    return c.result()


# ---------------------------------------------------------------- stars
STAR_COLOURS = [(255, 255, 255), A.NEON_YELLOW, A.NEON_PINK, A.NEON_CYAN, (255, 180, 90), (200, 160, 255)]


def star(size, colour, points=4):
    c = A.Canvas(size, size, 4)
    m = items.star_mask(c, size / 2, size / 2, size / 2 - 2, points, 0.28)
    A.glow(c.img, m, colour, c.S(size * 0.08), 1.6)
    A.fill(c.img, m, A.lighter(colour, 0.5))
    core = c.circle_mask(size / 2, size / 2, size * 0.1)
    A.fill(c.img, core, (255, 255, 255))
    return c.result()


# ---------------------------------------------------------------- score card
CARD_W, CARD_H = 300, 600


def stats_bg():
    img = ui.panel(CARD_W, CARD_H, 111, frame=12, radius=18, trim=A.NEON_YELLOW,
                   inner_top=(52, 34, 60), inner_bottom=(26, 16, 32))
    # a faint record pressed into the card's lower half
    c = A.Canvas(CARD_W, CARD_H, 2)
    items.vinyl(c, CARD_W / 2, CARD_H - 150, 100, body=(80, 56, 90), shine=(120, 96, 130),
                label=(96, 70, 104), label_r=32, seed=112, sheen=0.4)
    mark = c.result()
    mark.putalpha(mark.getchannel("A").point(lambda v: int(v * 0.22)))
    img.alpha_composite(mark)
    return img


def stats_overlay():
    """The score card's printed parts: heading, row rules, the stack's shelf."""
    w, h = CARD_W, 380
    c = A.Canvas(w, h, 2)
    f = A.font("display", c.S(30))
    A.fancy_text(c.img, (c.S(w / 2), c.S(20)), "LEVEL COMPLETE", f, A.lighter(A.NEON_YELLOW, 0.6),
                 anchor="ma", glow_colour=A.NEON_YELLOW, glow_r=c.S(5), shadow_offset=(0, c.S(2)))
    d = A.BlendDraw(c.img)
    y0 = P("scorecard_labels_y")
    sp = P("scorecard_labels_verticalSpacing")
    for r in range(4):
        y = y0 - 6 + r * sp
        d.line(c.box((24, y, w - 24, y)), fill=(255, 214, 74, 70), width=c.S(1))
    # shelf the record stack stands on
    sx, sy = P("recordStack_x"), P("recordStack_y")
    sh = c.rrect_mask((sx - 10, sy + 112, sx + 230, sy + 124), 3)
    c.vgrad_fill(sh, A.WOOD_PALE, A.WOOD_DARK, sy + 112, sy + 124)
    return c.result()


def record_stack(colour):
    """Records standing in a row (220 x 116), revealed left to right as the
    collection grows; the black-and-white one shows what is still to come."""
    w, h = 220, 116
    c = A.Canvas(w, h, 3)
    rnd = random.Random(300)
    cols = list(A.GENRE_COLOURS.values())
    n = 12
    for i in range(n):
        x = 8 + i * 16.5
        lean = rnd.uniform(-4, 4)
        col = cols[i % len(cols)]
        top = 6 + rnd.uniform(0, 8)
        sleeve = c.poly_mask([(x + lean, top), (x + 40 + lean, top + 2), (x + 38, h - 2), (x, h - 2)])
        rec = c.ellipse_mask((x + 6 + lean, top - 4, x + 44 + lean, top + 34))
        A.shadow(c.img, sleeve, (c.S(2), 0), c.S(2), 0.6)
        A.fill(c.img, ImageChops.subtract(rec, sleeve), A.VINYL)
        c.vgrad_fill(sleeve, A.lighter(col, 0.3), A.darker(col, 0.3), top, h)
        A.outline(c.img, sleeve, A.darker(col, 0.6), 1)
        # a stripe and a dot on the spine
        A.fill(c.img, ImageChops.multiply(sleeve, c.rrect_mask((x, top + 40, x + 42, top + 48), 1)),
               A.lighter(col, 0.6))
    img = c.result()
    if colour:
        return img
    grey = img.convert("LA").convert("RGBA")
    r, g, b, a = grey.split()
    dim = lambda ch: ch.point(lambda v: int(40 + v * 0.45))
    return Image.merge("RGBA", (dim(r), dim(g), dim(b), a))


def stack_mask():
    """Alpha map of the stack's reveal: 30 px from opaque to clear, full height."""
    w, h = 30, 116
    img = A.blank(w, h, (255, 255, 255, 0))
    ramp = Image.linear_gradient("L").rotate(90).resize((w, h)).point(lambda v: 255 - v)
    img.putalpha(ramp)
    return img


def find_this_record():
    """Frame on the card around the rare record to look for (260 x 260); the
    cover stands at (72, 88) above it."""
    w, h = 260, 260
    ox, oy = P("findThisRecord_coverOffset_x"), P("findThisRecord_coverOffset_y")
    c = A.Canvas(w, h, 2)
    A.spotlight(c.img, c.S(ox + 57), c.S(40), c.S(220), c.S(200), (255, 220, 150), 0.35)
    f = A.font("display", c.S(21))
    A.fancy_text(c.img, (c.S(w / 2), c.S(8)), "LOOK FOR THIS", f, A.lighter(A.NEON_PINK, 0.6), anchor="ma",
                 glow_colour=A.NEON_PINK, glow_r=c.S(5))
    A.fancy_text(c.img, (c.S(w / 2), c.S(36)), "RARE RECORD!", f, A.lighter(A.NEON_PINK, 0.6), anchor="ma",
                 glow_colour=A.NEON_PINK, glow_r=c.S(5))
    fr = c.rrect_mask((ox - 8, oy - 8, ox + 123, oy + 123), 6)
    hole = c.rrect_mask((ox - 1, oy - 1, ox + 116, oy + 116), 2)
    ring = ImageChops.subtract(fr, hole)
    A.shadow(c.img, fr, (0, c.S(3)), c.S(4), 0.6)
    c.vgrad_fill(ring, A.lighter(A.GOLD, 0.3), A.GOLD_DARK, oy - 8, oy + 123)
    A.outline(c.img, fr, (90, 60, 10), c.S(1))
    A.fill(c.img, hole, (20, 12, 24))
    for x, y, r in ((ox - 20, oy + 10, 10), (ox + 136, oy + 40, 8), (ox + 128, oy + 126, 11), (ox - 14, oy + 110, 7)):
        m = items.star_mask(c, x, y, r, 4, 0.25)
        A.glow(c.img, m, A.NEON_YELLOW, c.S(2), 1.4)
        A.fill(c.img, m, (255, 250, 220))
    return c.result()


def collection_progress():
    """Sign over the rare-records shelf (560 x 64)."""
    w, h = 560, 64
    c = A.Canvas(w, h, 2)
    plate = c.rrect_mask((60, 6, w - 60, h - 6), 12)
    A.shadow(c.img, plate, (0, c.S(3)), c.S(4), 0.6)
    c.vgrad_fill(plate, (60, 30, 56), (32, 14, 30), 6, h - 6)
    A.outline(c.img, plate, A.NEON_PINK, c.S(1))
    A.glow(c.img, A.inner_edge(plate), A.NEON_PINK, c.S(4), 1.0)
    f = A.font("display", c.S(30))
    A.fancy_text(c.img, (c.S(w / 2), c.S(13)), "RARE RECORDS FOUND", f, A.lighter(A.NEON_YELLOW, 0.6),
                 anchor="ma", tracking=c.S(2), glow_colour=A.NEON_YELLOW, glow_r=c.S(5))
    for x in (24, w - 24):
        items.vinyl(c, x, h / 2, 22, label=A.GOLD, label_r=7, seed=int(x))
    return c.result()


# ---------------------------------------------------------------- overlays of the playing screen
def level_intro_bg():
    """Marquee board (700 x 260) with bulbs; icon at the left, texts right."""
    w, h = 700, 260
    c = A.Canvas(w, h, 2)
    body = c.rrect_mask((6, 6, w - 6, h - 6), 26)
    A.shadow(c.img, body, (0, c.S(5)), c.S(8), 0.7)
    c.vgrad_fill(body, (86, 30, 80), (40, 12, 44), 6, h - 6)
    A.outline(c.img, body, (20, 6, 20), c.S(1))
    inner = c.rrect_mask((26, 26, w - 26, h - 26), 14)
    c.vgrad_fill(inner, (34, 14, 40), (18, 8, 24), 26, h - 26)
    A.glow(c.img, A.inner_edge(inner), A.NEON_PINK, c.S(4), 1.3)
    # bulbs around the border
    per = 2 * (w - 40) + 2 * (h - 40)
    n = 46
    for i in range(n):
        t = i * per / n
        if t < w - 40:
            x, y = 20 + t, 16
        elif t < w - 40 + h - 40:
            x, y = w - 16, 20 + t - (w - 40)
        elif t < 2 * (w - 40) + h - 40:
            x, y = w - 20 - (t - (w - 40) - (h - 40)), h - 16
        else:
            x, y = 16, h - 20 - (t - 2 * (w - 40) - (h - 40))
        b = c.circle_mask(x, y, 4)
        A.glow(c.img, b, A.NEON_YELLOW, c.S(3), 1.2)
        A.fill(c.img, b, (255, 246, 200))
    # disc behind the big genre icon
    ix, iy = P("bigGenreIcon_x"), P("bigGenreIcon_y")
    disc = c.ellipse_mask((ix - 4, iy - 4, ix + 164, iy + 164))
    A.fill(c.img, disc, (60, 24, 60))
    A.glow(c.img, A.inner_edge(disc), A.NEON_CYAN, c.S(5), 1.3)
    return c.result()


def rare_overlay():
    """Celebration banner (420 x 340); the rare cover slides to its centre."""
    w, h = 420, 340
    c = A.Canvas(w, h, 2)
    cx, cy = w / 2, h / 2
    # sunburst
    m = c.mask()
    d = ImageDraw.Draw(m)
    for i in range(24):
        a0 = math.radians(i * 15)
        a1 = math.radians(i * 15 + 7)
        d.polygon(c.pts([(cx, cy), (cx + math.cos(a0) * 320, cy + math.sin(a0) * 320),
                         (cx + math.cos(a1) * 320, cy + math.sin(a1) * 320)]), fill=255)
    fade = A.Image.radial_gradient("L").resize(c.img.size).point(lambda v: max(0, 255 - v * 1.6))
    A.fill(c.img, A.scale_mask(ImageChops.multiply(m, fade), 0.55), A.NEON_YELLOW)
    # frame for the cover
    fr = c.rrect_mask((cx - 72, cy - 72, cx + 72, cy + 72), 10)
    hole = c.rrect_mask((cx - 59, cy - 59, cx + 59, cy + 59), 3)
    A.glow(c.img, fr, A.GOLD, c.S(10), 1.6)
    c.vgrad_fill(ImageChops.subtract(fr, hole), A.lighter(A.GOLD, 0.4), A.GOLD_DARK, cy - 72, cy + 72)
    A.outline(c.img, fr, (90, 60, 10), c.S(1))
    A.fill(c.img, hole, (30, 16, 30))
    f = A.font("display", c.S(38))
    A.fancy_text(c.img, (c.S(cx), c.S(10)), "RARE RECORD!", f, A.lighter(A.GOLD, 0.5), anchor="ma",
                 tracking=c.S(2), outline_colour=(60, 30, 6), outline_w=c.S(2), glow_colour=A.NEON_PINK,
                 glow_r=c.S(8), shadow_offset=(0, c.S(3)), gradient=((255, 250, 210), A.GOLD))
    f = A.font("display", c.S(20))
    A.fancy_text(c.img, (c.S(cx), c.S(h - 46)), "ADDED TO YOUR COLLECTION", f, A.CREAM, anchor="ma",
                 tracking=c.S(1), outline_colour=(60, 20, 40), outline_w=c.S(2), shadow_offset=(0, c.S(2)))
    for x, y, r in ((60, 90, 16), (360, 100, 13), (80, 250, 12), (350, 240, 17), (210, 70, 9)):
        sm = items.star_mask(c, x, y, r, 4, 0.25)
        A.glow(c.img, sm, (255, 255, 220), c.S(3), 1.5)
        A.fill(c.img, sm, (255, 255, 255))
    return c.result()


# ---------------------------------------------------------------- loading overlay and errors
def loading_covers_bg():
    w, h = 420, 170
    img = ui.panel(w, h, 121, frame=10, radius=18, trim=A.NEON_CYAN)
    bx, by = P("loadingCoversBar_x"), P("loadingCoversBar_y")
    trough = ui.inset(340 + 8, 28 + 8, 9)
    img.alpha_composite(trough, (bx - 4, by - 4))
    return img


def loading_covers_text():
    w, h = 420, 170
    c = A.Canvas(w, h, 2)
    f = A.font("display", c.S(26))
    A.fancy_text(c.img, (c.S(34), c.S(30)), "LOADING COVERS...", f, A.lighter(A.NEON_CYAN, 0.6),
                 glow_colour=A.NEON_CYAN, glow_r=c.S(5), tracking=c.S(1))
    f = A.font("bold", c.S(15))
    A.fancy_text(c.img, (c.S(36), c.S(68)), "Dusting off the sleeves. One moment!", f, A.CREAM,
                 shadow_offset=(0, c.S(2)))
    return c.result()


def loading_covers_bar():
    w, h = 340, 28
    c = A.Canvas(w, h, 3)
    m = c.rrect_mask((0, 0, w, h), 9)
    c.vgrad_fill(m, (120, 250, 255), (20, 150, 190))
    for x in range(-20, w + 20, 22):
        stripe = c.poly_mask([(x, 0), (x + 10, 0), (x + 10 - 14, h), (x - 14, h)])
        A.fill(c.img, A.scale_mask(ImageChops.multiply(stripe, m), 0.2), (255, 255, 255))
    hl = c.rrect_mask((4, 3, w - 4, 10), 4)
    A.fill(c.img, A.scale_mask(hl, 0.35), (255, 255, 255))
    A.outline(c.img, m, (10, 60, 80), 1)
    return c.result()


def spinner():
    c = A.Canvas(52, 52, 4)
    A.glow(c.img, c.ellipse_mask((4, 4, 48, 48)), A.NEON_CYAN, c.S(3), 0.8)
    items.vinyl(c, 26, 26, 22, label=A.NEON_CYAN, label_r=8, seed=4)
    return c.result()


def error_picture():
    """Text of a failed covers request (380 x 200): used in the start-up window
    and in the error dialog; readable on either background."""
    w, h = 380, 200
    c = A.Canvas(w, h, 2)
    plate = c.rrect_mask((0, 0, w, h), 16)
    A.fill(c.img, A.scale_mask(plate, 0.72), (22, 12, 26))
    A.outline(c.img, plate, (120, 60, 100), c.S(1))
    # icon: a record with a broken cable
    items.vinyl(c, 52, 64, 30, label=A.RED, label_r=10, seed=8)
    d = A.BlendDraw(c.img)
    d.line(c.pts([(80, 84), (100, 96), (108, 88)]), fill=(200, 190, 180), width=c.S(3), joint="curve")
    d.line(c.pts([(118, 98), (126, 106), (150, 100)]), fill=(200, 190, 180), width=c.S(3), joint="curve")
    for dx, dy in ((0, -6), (6, 0), (-4, 6)):
        d.line(c.box((113, 93, 113 + dx, 93 + dy)), fill=A.rgba(A.NEON_YELLOW), width=c.S(1))
    f = A.font("display", c.S(26))
    A.fancy_text(c.img, (c.S(160), c.S(34)), "NO SIGNAL!", f, A.lighter(A.RED, 0.5), glow_colour=A.RED,
                 glow_r=c.S(5), tracking=c.S(1))
    f = A.font("bold", c.S(14))
    A.fancy_text(c.img, (c.S(162), c.S(74)), "The online record", f, A.CREAM)
    A.fancy_text(c.img, (c.S(162), c.S(92)), "service did not answer.", f, A.CREAM)
    ui.paragraph(c, w / 2, 138, w - 40,
                 "Check your internet connection, then press RETRY to try again or QUIT to leave.",
                 "bold", 15, A.CREAM)
    return c.result()


# ---------------------------------------------------------------- computer gadget
def computer():
    """A retro monitor (580 x 340), wide enough for a line of the collection
    list beside the menu's column, and as tall as the menu's 17 lines: both
    texts are drawn on its screen, the power button on its chin."""
    w, h = 580, 340
    c = A.Canvas(w, h, 2)
    case = c.rrect_mask((4, 4, w - 4, h - 4), 26)
    A.shadow(c.img, case, (0, c.S(4)), c.S(6), 0.7)
    c.vgrad_fill(case, (226, 212, 180), (170, 150, 118), 4, h - 4)
    A.inner_shade(c.img, case, 0.25, 0.35)
    A.outline(c.img, case, (80, 66, 50), c.S(1))
    scr = c.rrect_mask((26, 24, w - 26, 286), 18)
    A.fill(c.img, scr, (20, 30, 22))
    glass = A.rgrad(c.S(w), c.S(h), (30, 54, 34), (8, 14, 10))
    A.fill(c.img, scr, glass)
    d = A.BlendDraw(c.img)
    for y in range(26, 286, 3):
        d.line(c.box((28, y, w - 28, y)), fill=(0, 0, 0, 50), width=1)
    A.outline(c.img, scr, (60, 54, 40), c.S(2))
    # divider between list and menu
    mx = P("computerMenu_offset_x2") - 12
    d.line(c.box((mx, 36, mx, 274)), fill=(67, 255, 102, 70), width=c.S(1))
    f = A.font("mono", c.S(12))
    A.draw_text(c.img, (c.S(34), c.S(292)), "VINTRA-PC", f, (90, 70, 50))
    for i in range(6):
        d.line(c.box((200 + i * 14, 300, 208 + i * 14, 300)), fill=(120, 100, 80), width=c.S(2))
    return c.result()


def make_all():
    group("playing screen: stereo, speakers, light bars, the spinning house record")
    image("stereoBackground", stereo_background(), "stereobackground.png")
    image("speaker", speaker(), "speaker.png")
    for col, rgb in (("yellow", A.NEON_YELLOW), ("blue", A.NEON_CYAN), ("pink", A.NEON_PINK)):
        image("lightBar_" + col, light_bar(rgb), f"lightbar_{col}.png", True)
    image("turntable_playing", playing_record_strip(), "turntable_playing.png")
    sprite_file("sprite_turntable_playing", "turntable_playing.xml", "turntable_playing.png",
                [(True, 0, [3] * 8)])

    group("playing screen: crates (110 x 110; four woods), their fronts and record stacks")
    for n in range(4):
        image(f"crate_{n}", crate_body(n), f"crate_{n}.png")
        image(f"crate_front_{n}", crate_front(n), f"crate_front_{n}.png")
    for n in range(11):
        image(f"crate_records_{n}", crate_records(n), f"crate_records_{n}.png")
    image("coverBox", cover_box(), "coverbox.png")

    group("stars (twinkling in the main menu, bursts everywhere)")
    sizes = [40, 34, 30, 44, 28, 36]
    for i in range(6):
        image(f"star{i + 1}", star(sizes[i], STAR_COLOURS[i], 4 if i % 2 == 0 else 5), f"star{i + 1}.png", True)
        image(f"smallStar{i + 1}", star(sizes[i] // 2, STAR_COLOURS[i], 4), f"smallstar{i + 1}.png", True)

    group("score card, record stack and the inventory screen's card parts")
    image("stats_bg", stats_bg(), "stats_bg.png")
    image("stats", stats_overlay(), "stats.png")
    image("recordStack_color", record_stack(True), "recordstack_color.png")
    image("recordStack_bw", record_stack(False), "recordstack_bw.png")
    image(None, stack_mask(), "recordstack_mask.png")
    image("findThisRecord", find_this_record(), "findthisrecord.png")
    image("collectionProgress", collection_progress(), "collectionprogress.png")
    image("computer", computer(), "computer.png")

    group("playing screen overlays")
    image("levelIntroBg", level_intro_bg(), "levelintrobg.png")
    image("rare", rare_overlay(), "rare.png")

    group("covers-loading overlay and web-service errors")
    image("loadingCoversBg", loading_covers_bg(), "loadingcoversbg.png")
    image("loadingCoversText", loading_covers_text(), "loadingcoverstext.png")
    image("loadingCoversBar", loading_covers_bar(), "loadingcoversbar.png")
    image("loading_3", spinner(), "loading_3.png")
    image("loadingFromAmazonError", error_picture(), "loadingfromamazonerror.png")
