"""Full-screen pictures (1024 x 768) and the start-up window's pictures."""

import math
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import artlib as A
import items
import props
from registry import P, group, image, your_score_extent

SW, SH = 1024, 768


# ---------------------------------------------------------------- shared pieces
def neon_sign(c, x, y, text, size, colour, lit=True, tracking=4, kind="display", anchor="ma"):
    """Neon letters on canvas c: bright tubes with a glow, or dark unlit tubes."""
    f = A.font(kind, c.S(size))
    if lit:
        m = A.text_mask(c.img.size, (c.S(x), c.S(y)), text, f, c.S(tracking), anchor)
        grow = max(3, int(c.S(size * 0.05)) | 1)
        thick = m.filter(ImageFilter.MaxFilter(grow))
        A.glow(c.img, thick, colour, c.S(size * 0.5), 1.3)
        A.glow(c.img, thick, colour, c.S(size * 0.12), 3.2)
        A.fill(c.img, m, A.lighter(colour, 0.45))
        core = m.filter(ImageFilter.MinFilter(max(3, int(c.S(size * 0.035)) | 1)))
        A.fill(c.img, core.filter(ImageFilter.GaussianBlur(c.S(size * 0.01))), A.lighter(colour, 0.85))
    else:
        A.fancy_text(c.img, (c.S(x), c.S(y + 2)), text, f, (20, 10, 18), tracking=c.S(tracking), anchor=anchor)
        A.fancy_text(c.img, (c.S(x), c.S(y)), text, f, A.mix(colour, (60, 50, 64), 0.8), tracking=c.S(tracking),
                     anchor=anchor, gradient=(A.mix(colour, (90, 80, 96), 0.75), A.mix(colour, (40, 30, 44), 0.85)))


def sign_reach(y, text, size, tracking):
    """The lowest row that neon_sign's letters and glow reach."""
    _, h = A.text_size(text, A.font("display", size), tracking)
    return y + h + size * 0.5


def wood_fill(c, box, seed, base=A.WOOD, vertical=False, planks=None, r=0):
    w, h = box[2] - box[0], box[3] - box[1]
    tex = A.wood(w, h, seed, base, A.WOOD_DARK, A.WOOD_LIGHT, vertical=vertical, planks=planks)
    layer = c.layer()
    layer.paste(tex.resize((c.S(w), c.S(h))), (c.S(box[0]), c.S(box[1])))
    m = c.rrect_mask(box, r) if r else c.rect_mask(box)
    A.fill(c.img, m, layer)
    return m


def record_spines(c, x0, x1, bottom, height, seed, tilt=True):
    """Records on a shelf seen from the front: sleeves' spines side by side."""
    rnd = random.Random(seed)
    x = x0
    cols = list(A.GENRE_COLOURS.values()) + [A.CREAM, (60, 60, 70), (200, 80, 40)]
    while x < x1 - 4:
        w = rnd.uniform(5, 11)
        h = height * rnd.uniform(0.82, 1.0)
        col = cols[rnd.randrange(len(cols))]
        lean = rnd.uniform(-3, 3) if tilt and rnd.random() < 0.2 else 0
        m = c.poly_mask([(x + lean, bottom - h), (x + w + lean, bottom - h), (x + w, bottom), (x, bottom)])
        c.vgrad_fill(m, A.lighter(col, 0.12), A.darker(col, 0.3), bottom - h, bottom)
        A.outline(c.img, m, A.darker(col, 0.65), 1)
        x += w + 0.6


def cover_rack(c, x0, x1, bottom, size, seed):
    """Album covers facing out along a shelf, some with the record peeking out."""
    rnd = random.Random(seed)
    cols = list(A.GENRE_COLOURS.values())
    x = x0
    while x + size <= x1:
        col = cols[rnd.randrange(len(cols))]
        y = bottom - size
        if rnd.random() < 0.35:
            items.vinyl(c, x + size * 0.62, y + size * 0.5, size * 0.45, label=A.lighter(col, 0.3),
                        label_r=size * 0.14, sheen=0.3, seed=int(x))
        m = c.rrect_mask((x, y, x + size * 0.9, bottom), 1)
        A.shadow(c.img, m, (c.S(1), c.S(1)), c.S(1), 0.5)
        c.vgrad_fill(m, A.lighter(col, 0.25), A.darker(col, 0.35), y, bottom)
        d = A.BlendDraw(c.img)
        kind = rnd.randrange(3)
        cx, cy = x + size * 0.45, y + size * 0.45
        accent = A.rgba(A.lighter(col, 0.6) if rnd.random() < 0.5 else A.darker(col, 0.55), 200)
        if kind == 0:
            d.ellipse(c.box((cx - size * 0.22, cy - size * 0.22, cx + size * 0.22, cy + size * 0.22)), fill=accent)
        elif kind == 1:
            d.rectangle(c.box((x + 3, cy - size * 0.08, x + size * 0.9 - 3, cy + size * 0.08)), fill=accent)
        else:
            d.polygon(c.pts([(cx, y + 4), (x + size * 0.85, bottom - 4), (x + 4, bottom - 4)]), fill=accent)
        A.outline(c.img, m, A.darker(col, 0.6), 1)
        x += size * 0.9 + rnd.uniform(3, 7)


def light_spill(c, box, colour, alpha):
    m = c.mask()
    ImageDraw.Draw(m).ellipse(c.box(box), fill=int(255 * alpha))
    A.fill(c.img, m.filter(ImageFilter.GaussianBlur(c.S((box[2] - box[0]) * 0.18))), colour)


def shelf(c, x0, x1, y, depth=12, seed=1):
    wood_fill(c, (x0, y, x1, y + depth), seed, A.WOOD_LIGHT, planks=1)
    m = c.rect_mask((x0, y + depth, x1, y + depth + 8))
    A.fill(c.img, A.scale_mask(m.filter(ImageFilter.GaussianBlur(c.S(4))), 0.6), (0, 0, 0))


def wall(c, seed, top=(44, 26, 52), bottom=(26, 14, 32)):
    m = c.mask()
    m.paste(255, (0, 0) + c.img.size)
    c.vgrad_fill(m, top, bottom)
    c.img.alpha_composite(A.noise(c.img.width, c.img.height, seed, 10, 2))


def wallpaper_stripes(c, x0, y0, x1, y1, colour=(255, 255, 255), alpha=0.035, step=28):
    m = c.mask()
    d = ImageDraw.Draw(m)
    for x in range(int(x0), int(x1), step):
        d.rectangle(c.box((x, y0, x + step / 2, y1)), fill=int(255 * alpha))
    A.fill(c.img, m, colour)


def counter(c, y, seed, x0=0, x1=SW):
    wood_fill(c, (x0, y, x1, SH), seed, (130, 76, 40), planks=max(1, (SH - y) // 30))
    edge = c.rect_mask((x0, y, x1, y + 5))
    c.vgrad_fill(edge, A.WOOD_PALE, A.WOOD, y, y + 5)
    m = c.rect_mask((x0, y - 10, x1, y))
    A.fill(c.img, A.scale_mask(m.filter(ImageFilter.GaussianBlur(c.S(5))), 0.5), (0, 0, 0))


def finish(c, vig=0.45):
    img = c.result()
    return A.vignette(img, vig)


# ---------------------------------------------------------------- start-up window
# The shop's name at the top of the start-up window; the failure panel keeps
# below it (check_layout.py).
STARTUP_SIGN_Y, STARTUP_SIGN_SIZE, STARTUP_SIGN_TRACKING = 8, 22, 5


def startup_sign_reach():
    return sign_reach(STARTUP_SIGN_Y, "VINTRA", STARTUP_SIGN_SIZE, STARTUP_SIGN_TRACKING)


def internet_test_background():
    w, h = P("internetTest_width"), P("internetTest_height")
    c = A.Canvas(w, h, 2)
    wall(c, 401)
    wallpaper_stripes(c, 0, 0, w, h)
    # a record turned into a globe: the web motif
    cx, cy, R = w / 2, 112, 74
    A.glow(c.img, c.circle_mask(cx, cy, R), A.NEON_CYAN, c.S(16), 0.7)
    items.vinyl(c, cx, cy, R, label=A.NEON_CYAN, label_r=22, seed=12)
    m = c.mask()
    d = ImageDraw.Draw(m)
    for k in (-0.55, 0, 0.55):
        d.ellipse(c.box((cx - R * abs(k) - 1 if k else cx - 1, cy - R, cx + R * abs(k) + 1 if k else cx + 1, cy + R)),
                  outline=255, width=c.S(1))
    for k in (-0.5, 0.5):
        y = cy + R * k
        half = R * math.sqrt(1 - k * k)
        d.line(c.box((cx - half, y, cx + half, y)), fill=255, width=c.S(1))
    d.line(c.box((cx - R, cy, cx + R, cy)), fill=255, width=c.S(1))
    A.fill(c.img, A.scale_mask(m, 0.5), A.lighter(A.NEON_CYAN, 0.4))
    neon_sign(c, w / 2, STARTUP_SIGN_Y, "VINTRA", STARTUP_SIGN_SIZE, A.NEON_PINK, tracking=STARTUP_SIGN_TRACKING)
    counter(c, h - 46, 402)
    return finish(c, 0.5)


def internet_test_message():
    w, h = P("internetTest_width"), P("internetTest_height")
    c = A.Canvas(w, h, 2)
    plate = c.rrect_mask((60, 206, w - 60, 262), 14)
    A.fill(c.img, A.scale_mask(plate, 0.7), (20, 10, 24))
    A.outline(c.img, plate, A.darker(A.NEON_CYAN, 0.3), c.S(1))
    f = A.font("display", c.S(21))
    A.fancy_text(c.img, (c.S(w / 2), c.S(212)), "TUNING IN...", f, A.lighter(A.NEON_CYAN, 0.6), anchor="ma",
                 tracking=c.S(2), glow_colour=A.NEON_CYAN, glow_r=c.S(4))
    f = A.font("bold", c.S(13))
    A.fancy_text(c.img, (c.S(w / 2), c.S(238)), "Checking the connection to the online record service",
                 f, A.CREAM, anchor="ma")
    return c.result()


# ---------------------------------------------------------------- loading screen
def title_picture(lit):
    """The shop's street at night, dark, or lit with the sign on (the wipe
    turns the lights on from left to right). The sign stands where the main
    menu's picture has it, so the cross-fade from this screen to the menu
    keeps it still while the shop's window lights up around it."""
    c = A.Canvas(SW, SH, 2)
    street(c)
    A.fill(c.img, A.scale_mask(c.rect_mask((0, 0, SW, SH)), 0.1 if lit else 0.8), (8, 5, 12))
    if lit:
        light_spill(c, (430, 150, 1024, 400), A.NEON_PINK, 0.45)
    shop_sign(c, lit)
    f = A.font("bold", c.S(22))
    A.fancy_text(c.img, (c.S(728), c.S(352)), "a record-collecting game", f,
                 A.CREAM if lit else (110, 90, 90), anchor="ma", tracking=c.S(3), shadow_offset=(0, c.S(2)))
    pave = c.rect_mask((0, 700, SW, SH))
    c.vgrad_fill(pave, (30, 20, 34), (12, 8, 16), 700, SH)
    if lit:
        refl = c.mask()
        ImageDraw.Draw(refl).ellipse(c.box((520, 712, 940, 760)), fill=90)
        A.fill(c.img, refl.filter(ImageFilter.GaussianBlur(c.S(16))), A.NEON_PINK)
    return finish(c, 0.5)


def loading_mask():
    """Soft edge of the loading wipe: 120 x 768, opaque at the left, clear at the right."""
    img = A.blank(120, SH, (255, 255, 255, 0))
    ramp = Image.linear_gradient("L").rotate(90).resize((120, SH)).point(lambda v: 255 - v)
    img.putalpha(ramp)
    return img


# ---------------------------------------------------------------- main menu
def street(c):
    """Night sky, moon, skyline and the shop's brick front."""
    d = A.BlendDraw(c.img)
    sky = c.rect_mask((0, 0, SW, 260))
    c.vgrad_fill(sky, (12, 8, 34), (86, 36, 86), 0, 250)
    rnd = random.Random(601)
    for _ in range(90):
        x, y = rnd.uniform(0, SW), rnd.uniform(0, 200)
        r = rnd.uniform(0.6, 1.6)
        d.ellipse(c.box((x - r, y - r, x + r, y + r)), fill=(255, 250, 230, rnd.randint(60, 200)))
    moon = ImageChops.subtract(c.ellipse_mask((120, 40, 184, 104)), c.ellipse_mask((140, 32, 202, 94)))
    A.glow(c.img, moon, (255, 230, 180), c.S(14), 1.0)
    A.fill(c.img, moon, (255, 244, 214))
    # skyline
    for i in range(26):
        bx = -20 + i * 42 + rnd.uniform(-8, 8)
        bw = rnd.uniform(36, 70)
        top = rnd.uniform(120, 190)
        m = c.rect_mask((bx, top, bx + bw, 260))
        A.fill(c.img, m, (30 + i % 3 * 4, 16, 44))
        for wy in range(int(top) + 8, 250, 14):
            for wx in range(int(bx) + 6, int(bx + bw) - 6, 11):
                if rnd.random() < 0.22:
                    d.rectangle(c.box((wx, wy, wx + 4, wy + 6)), fill=(255, 200, 120, rnd.randint(90, 200)))
    # the shop's brick front
    front = c.layer()
    front.paste(A.brick_wall(c.S(SW), c.S(SH - 196), 602, (96, 50, 56), (40, 20, 30), c.S(64), c.S(26)), (0, c.S(196)))
    c.img.alpha_composite(front)
    cornice = c.rect_mask((0, 190, SW, 206))
    c.vgrad_fill(cornice, (120, 80, 70), (50, 30, 36), 190, 206)


def shop_sign(c, lit):
    """The sign board with the shop's name, over the shop's door."""
    board = c.rrect_mask((452, 216, 1004, 330), 18)
    A.shadow(c.img, board, (0, c.S(6)), c.S(10), 0.7)
    c.vgrad_fill(board, (34, 18, 36), (14, 8, 18), 216, 330)
    A.outline(c.img, board, (90, 50, 70), c.S(1))
    neon_sign(c, 728, 212, "VINTRA", 84, A.NEON_PINK, lit, tracking=8)
    neon_sign(c, 728, 300, "R E C O R D S", 20, A.NEON_CYAN, lit, tracking=6)


def splash():
    c = A.Canvas(SW, SH, 2)
    street(c)
    d = A.BlendDraw(c.img)
    light_spill(c, (380, 300, 920, 760), (255, 170, 90), 0.7)
    light_spill(c, (430, 150, 1024, 400), A.NEON_PINK, 0.45)
    light_spill(c, (800, 330, 1024, 740), A.NEON_CYAN, 0.3)
    shop_sign(c, True)
    # awning and shop window
    wx0, wy0, wx1, wy1 = 470, 372, 822, 660
    win = c.rrect_mask((wx0, wy0, wx1, wy1), 6)
    c.vgrad_fill(win, (255, 206, 140), (190, 100, 60), wy0, wy1)
    for sy in (470, 560):
        shelf(c, wx0 + 8, wx1 - 8, sy, 8, sy)
        cover_rack(c, wx0 + 16, wx1 - 12, sy, 62, sy + 1)
    record_spines(c, wx0 + 30, wx1 - 30, 650, 58, 611)
    binm = c.poly_mask([(wx0 + 20, 614), (wx1 - 20, 614), (wx1 - 30, wy1), (wx0 + 30, wy1)])
    c.vgrad_fill(binm, (160, 98, 54), (96, 54, 28), 614, wy1)
    A.outline(c.img, binm, (60, 30, 14), 1)
    lamp = c.ellipse_mask((620, 378, 672, 398))
    A.glow(c.img, lamp, (255, 236, 180), c.S(12), 1.0)
    A.fill(c.img, lamp, (255, 246, 220))
    glass = c.poly_mask([(wx0 + 30, wy0), (wx0 + 90, wy0), (wx0 + 10, wy1), (wx0 - 50, wy1)])
    A.fill(c.img, A.scale_mask(ImageChops.multiply(glass, win), 0.12), (255, 255, 255))
    A.outline(c.img, win, (50, 28, 20), c.S(6))
    A.outline(c.img, win, A.WOOD_LIGHT, c.S(2))
    for i in range(12):
        x = 456 + i * 31
        col = A.NEON_PINK if i % 2 == 0 else A.CREAM
        m = c.rect_mask((x, 340, x + 31, 368))
        c.vgrad_fill(m, A.darker(col, 0.05), A.darker(col, 0.3), 340, 368)
        sc = c.ellipse_mask((x, 358, x + 31, 378))
        A.fill(c.img, sc, A.darker(col, 0.2))
    A.shadow(c.img, c.rect_mask((456, 340, 828, 372)), (0, c.S(8)), c.S(8), 0.5)
    neon_sign(c, 520, 390, "OPEN", 20, A.NEON_PINK, tracking=3)
    # the jukebox (its light bars sit in the display)
    jx0, jx1, jy0, jy1 = 846, 1000, 350, 700
    lbx, lby = P("mainMenu_lightBar_x"), P("mainMenu_lightBar_y")
    body = c.rrect_mask((jx0, jy0 + 40, jx1, jy1), 14)
    arch = c.ellipse_mask((jx0, jy0, jx1, jy0 + 140))
    shape = ImageChops.lighter(body, arch)
    A.glow(c.img, shape, A.NEON_CYAN, c.S(10), 0.6)
    A.shadow(c.img, shape, (0, c.S(6)), c.S(8), 0.6)
    wood = A.wood(jx1 - jx0, jy1 - jy0, 603, (150, 80, 40), A.WOOD_DARK, A.WOOD_PALE, vertical=True, planks=4)
    layer = c.layer()
    layer.paste(wood.resize((c.S(jx1 - jx0), c.S(jy1 - jy0))), (c.S(jx0), c.S(jy0)))
    A.fill(c.img, shape, layer)
    A.outline(c.img, shape, (40, 20, 10), c.S(1))
    inner_arch = c.ellipse_mask((jx0 + 14, jy0 + 14, jx1 - 14, jy0 + 130))
    A.glow(c.img, A.inner_edge(inner_arch, 5), A.NEON_PINK, c.S(5), 1.4)
    A.fill(c.img, inner_arch, (30, 14, 34))
    disp = c.rrect_mask((lbx - 10, lby - 8, lbx + 4 * P("lightBarSpacing_x") + 24, lby + 64), 6)
    A.fill(c.img, disp, (8, 6, 12))
    A.outline(c.img, disp, (120, 120, 130), c.S(1))
    for i in range(5):
        props.light_bar_socket(c, lbx + i * P("lightBarSpacing_x"), lby)
    grille = c.rrect_mask((jx0 + 20, 500, jx1 - 20, 640), 10)
    c.vgrad_fill(grille, (60, 40, 30), (30, 20, 16), 500, 640)
    for k in range(8):
        y = 512 + k * 16
        d.line(c.box((jx0 + 28, y, jx1 - 28, y)), fill=(200, 180, 150, 120), width=c.S(2))
    for x, col in ((jx0 + 8, A.NEON_CYAN), (jx1 - 14, A.NEON_PINK)):
        tube = c.rrect_mask((x, 430, x + 6, 680), 3)
        A.glow(c.img, tube, col, c.S(5), 1.4)
        A.fill(c.img, tube, A.lighter(col, 0.6))
    # the menu board, hung on two chains
    bx0, by0, bx1, by1 = 52, 282, 446, 544
    for x in (100, 398):
        d.line(c.box((x, 206, x, by0)), fill=(150, 140, 130), width=c.S(2))
    board = c.rrect_mask((bx0, by0, bx1, by1), 14)
    A.shadow(c.img, board, (0, c.S(6)), c.S(10), 0.7)
    wood_fill(c, (bx0, by0, bx1, by1), 604, (120, 70, 38), planks=5, r=14)
    A.inner_shade(c.img, board, 0.2, 0.3)
    A.outline(c.img, board, (40, 20, 10), c.S(1))
    inner = c.rrect_mask((bx0 + 12, by0 + 12, bx1 - 12, by1 - 12), 8)
    A.fill(c.img, inner, (26, 16, 28))
    A.glow(c.img, A.inner_edge(inner), A.NEON_PINK, c.S(3), 0.8)
    # a plaque for the welcome line
    plaque = c.rrect_mask((62, 550, 446, 598), 10)
    A.fill(c.img, A.scale_mask(plaque, 0.75), (20, 10, 22))
    # pavement and reflections
    pave = c.rect_mask((0, 700, SW, SH))
    c.vgrad_fill(pave, (44, 30, 48), (16, 10, 20), 700, SH)
    for i in range(0, SW, 90):
        d.line(c.box((i, 700, i - 40, SH)), fill=(0, 0, 0, 60), width=c.S(2))
    refl = c.mask()
    rd = ImageDraw.Draw(refl)
    rd.ellipse(c.box((520, 712, 940, 760)), fill=90)
    rd.ellipse(c.box((840, 716, 1010, 764)), fill=70)
    A.fill(c.img, refl.filter(ImageFilter.GaussianBlur(c.S(16))), A.NEON_PINK)
    curb = c.rect_mask((0, 696, SW, 704))
    c.vgrad_fill(curb, (110, 90, 100), (50, 40, 50), 696, 704)
    return finish(c, 0.4)


# ---------------------------------------------------------------- playing screen
def playing_background():
    c = A.Canvas(SW, SH, 2)
    c.img.paste(A.brick_wall(c.S(SW), c.S(SH), 701, (70, 38, 50), (28, 14, 24), c.S(64), c.S(26)))
    A.fill(c.img, A.scale_mask(Image.new("L", c.img.size, 255), 0.25), (20, 8, 24))
    light_spill(c, (-100, -200, 520, 500), (255, 190, 120), 0.35)
    # record lanes: dark channels between chrome rails, lit from above
    cols = [P("record_col0_x"), P("record_col1_x"), P("record_col2_x")]
    for x in cols:
        lane = c.rrect_mask((x - 3, -20, x + 118, P("coverBox_y") + 100), 14)
        A.fill(c.img, A.scale_mask(lane, 0.55), (12, 6, 16))
        A.spotlight(c.img, c.S(x + 57), c.S(0), c.S(190), c.S(720), (255, 226, 170), 0.3)
        fix = c.rrect_mask((x + 36, -6, x + 80, 14), 6)
        c.vgrad_fill(fix, (150, 150, 160), (60, 60, 70), -6, 14)
        A.glow(c.img, c.ellipse_mask((x + 44, 8, x + 72, 18)), (255, 230, 180), c.S(6), 1.2)
        A.fill(c.img, c.ellipse_mask((x + 44, 8, x + 72, 18)), (255, 244, 220))
        for rx in (x - 6, x + 119):
            rail = c.rrect_mask((rx, 22, rx + 3, P("coverBox_y") + 40), 1)
            A.fill(c.img, rail, (120, 110, 124))
    x = cols[0] - 14
    tube = c.rrect_mask((x, 30, x + 4, 600), 2)
    A.glow(c.img, tube, A.NEON_PINK, c.S(5), 1.3)
    A.fill(c.img, tube, A.lighter(A.NEON_PINK, 0.55))
    # the middle alcove: a panelled niche for the stereo, shelves of records behind the crates
    mx0, mx1 = P("crate_x") - 6, P("crate_x") + P("crate_spacing_x") + 110 + 6
    wood_fill(c, (mx0, 0, mx1, 736), 702, (70, 40, 26), vertical=True, planks=8)
    A.fill(c.img, A.scale_mask(c.rect_mask((mx0, 0, mx1, 736)), 0.35), (10, 4, 12))
    wood_fill(c, (mx0 - 8, 0, mx0, 736), 703, A.WOOD, vertical=True, planks=1)
    wood_fill(c, (mx1, 0, mx1 + 8, 736), 704, A.WOOD, vertical=True, planks=1)
    shelf(c, mx0, mx1, P("stereo_y") + 244, 8, 705)
    for r in range(P("crate_rows")):
        y = P("crate_y") + r * P("crate_spacing_y") + 110
        record_spines(c, mx0 + 4, mx1 - 4, y, 92, 720 + r)
        A.fill(c.img, A.scale_mask(c.rect_mask((mx0, y - 100, mx1, y)), 0.6),
               (16, 8, 18))
        shelf(c, mx0, mx1, y, 8, 706 + r)
    # the pool: a big wooden bin with a recess for every slot
    px0, py0 = P("coverPool_coverLeft") - 12, P("coverPool_coverTop") - 10
    px1 = P("coverPool_coverLeft") + 2 * P("coverPool_coverSpacing_horiz") + 115 + 6
    py1 = P("coverPool_coverTop") + 4 * P("coverPool_coverSpacing_vert") + 115 + 10
    binm = c.rrect_mask((px0, py0, px1, py1), 12)
    A.shadow(c.img, binm, (0, c.S(4)), c.S(8), 0.7)
    wood_fill(c, (px0, py0, px1, py1), 706, (104, 60, 34), planks=12, r=12)
    A.inner_shade(c.img, binm, 0.15, 0.3)
    A.outline(c.img, binm, (36, 18, 10), c.S(1))
    for col in range(3):
        for row in range(5):
            x = P("coverPool_coverLeft") + col * P("coverPool_coverSpacing_horiz")
            y = P("coverPool_coverTop") + row * P("coverPool_coverSpacing_vert")
            rec = c.rrect_mask((x - 1, y - 1, x + 116, y + 116), 4)
            A.fill(c.img, rec, (40, 22, 14))
            A.fill(c.img, A.scale_mask(c.rrect_mask((x - 1, y - 1, x + 116, y + 8), 4), 0.5), (0, 0, 0))
            A.outline(c.img, rec, (150, 96, 56), 1)
            items.vinyl(c, x + 57.5, y + 57.5, 30, body=(52, 30, 20), shine=(80, 50, 30), label=(60, 36, 24),
                        sheen=0.2, seed=col * 5 + row)
    # counter along the bottom with the score plaque
    counter(c, 734, 707)
    sx, sy = P("score_x"), P("score_y")
    plaque = c.rrect_mask((sx - 6, sy - 14, sx + P("score_width") + 8, sy + 42), 10)
    A.shadow(c.img, plaque, (0, c.S(3)), c.S(4), 0.6)
    c.vgrad_fill(plaque, (30, 18, 34), (14, 8, 18), sy - 14, sy + 42)
    A.outline(c.img, plaque, A.NEON_YELLOW, c.S(1))
    A.glow(c.img, A.inner_edge(plaque), A.NEON_YELLOW, c.S(3), 0.8)
    f = A.font("display", c.S(11))
    A.fancy_text(c.img, (c.S(sx + 4), c.S(sy - 11)), "SCORE", f, A.NEON_YELLOW, tracking=c.S(2))
    return finish(c, 0.35)


# ---------------------------------------------------------------- bonus round
def bonus_background():
    c = A.Canvas(SW, SH, 2)
    wall(c, 801, (40, 18, 56), (18, 8, 26))
    d = A.BlendDraw(c.img)
    # stage lights sweeping from the top
    for x, col in ((200, A.NEON_PINK), (512, A.NEON_YELLOW), (820, A.NEON_CYAN)):
        A.spotlight(c.img, c.S(x), c.S(-20), c.S(420), c.S(760), col, 0.12)
    # the card table for the grid
    gx, gy = P("memory_cover_x"), P("memory_cover_y")
    ox, oy = P("memory_cover_offset_x"), P("memory_cover_offset_y")
    tx0, ty0, tx1, ty1 = gx - 18, gy - 18, gx + 3 * ox + 115 + 18, gy + 3 * oy + 115 + 18
    table = c.rrect_mask((tx0, ty0, tx1, ty1), 18)
    A.shadow(c.img, table, (0, c.S(6)), c.S(10), 0.7)
    wood_fill(c, (tx0, ty0, tx1, ty1), 802, (120, 66, 36), planks=8, r=18)
    felt = c.rrect_mask((tx0 + 12, ty0 + 12, tx1 - 12, ty1 - 12), 10)
    c.vgrad_fill(felt, (40, 96, 70), (20, 56, 42), ty0, ty1)
    grain = A.noise(c.img.width, c.img.height, 803, 6, 1.5)
    grain.putalpha(ImageChops.multiply(grain.getchannel("A"), felt))
    c.img.alpha_composite(grain)
    for r in range(4):
        for k in range(4):
            x, y = gx + k * ox, gy + r * oy
            A.outline(c.img, c.rrect_mask((x - 2, y - 2, x + 117, y + 117), 5), (120, 200, 160), 1)
    neon_sign(c, (tx0 + tx1) / 2, 22, "BONUS ROUND", 56, A.NEON_YELLOW, tracking=6)
    f = A.font("bold", c.S(16))
    A.fancy_text(c.img, (c.S((tx0 + tx1) / 2), c.S(92)), "Turn two covers at a time and find the pairs!", f,
                 A.CREAM, anchor="ma", shadow_offset=(0, c.S(2)))
    # left panel: score and guesses
    px0, px1 = 14, 186
    for y, title in ((P("memory_score_y") - 40, "SCORE"), (P("memory_guessesLeft_y") - 40, "GUESSES LEFT")):
        box = c.rrect_mask((px0, y, px1, y + 96), 12)
        A.shadow(c.img, box, (0, c.S(3)), c.S(5), 0.6)
        c.vgrad_fill(box, (50, 24, 58), (24, 10, 30), y, y + 96)
        A.outline(c.img, box, A.NEON_PINK, c.S(1))
        A.glow(c.img, A.inner_edge(box), A.NEON_PINK, c.S(3), 0.9)
        f = A.font("display", c.S(16))
        A.fancy_text(c.img, (c.S((px0 + px1) / 2), c.S(y + 8)), title, f, A.lighter(A.NEON_PINK, 0.6), anchor="ma",
                     tracking=c.S(2))
    # right: the timer record's track down to the shatter zone
    rx = P("memory_timerRecord_x")
    track = c.rrect_mask((rx - 14, 8, rx + 129, SH - 4), 16)
    A.fill(c.img, A.scale_mask(track, 0.55), (10, 4, 14))
    A.outline(c.img, track, (110, 70, 110), c.S(1))
    for y in range(60, SH - 120, 40):
        d.line(c.box((rx - 8, y, rx + 4, y)), fill=(200, 170, 200, 120), width=c.S(2))
        d.line(c.box((rx + 111, y, rx + 123, y)), fill=(200, 170, 200, 120), width=c.S(2))
    floor = P("memory_floor_y")
    danger = c.rrect_mask((rx - 14, floor, rx + 129, SH - 4), 16)
    A.fill(c.img, A.scale_mask(danger, 0.5), (200, 30, 40))
    for k in range(6):
        m = c.poly_mask([(rx - 14 + k * 26, floor), (rx - 14 + k * 26 + 13, floor),
                         (rx - 14 + k * 26 - 7, SH - 4), (rx - 14 + k * 26 - 20, SH - 4)])
        A.fill(c.img, A.scale_mask(ImageChops.multiply(m, danger), 0.4), (20, 10, 10))
    f = A.font("display", c.S(13))
    A.fancy_text(c.img, (c.S(rx + 57), c.S(SH - 30)), "DON'T DROP IT!", f, A.CREAM, anchor="ma",
                 shadow_offset=(0, c.S(2)))
    return finish(c, 0.4)


# ---------------------------------------------------------------- high scores
def high_scores_background():
    c = A.Canvas(SW, SH, 2)
    wall(c, 901, (48, 26, 56), (22, 12, 28))
    wallpaper_stripes(c, 0, 0, SW, SH)
    neon_sign(c, 512, 40, "HIGH SCORES", 76, A.NEON_YELLOW, tracking=8)
    f = A.font("bold", c.S(18))
    A.fancy_text(c.img, (c.S(512), c.S(132)), "The top of the charts", f, A.CREAM, anchor="ma",
                 tracking=c.S(2), shadow_offset=(0, c.S(2)))
    # the chart board
    y0 = P("highScoreNameLabel_y")
    sp = P("highScoreNameLabel_spacing_y")
    bx0, bx1 = P("highScorePlaceLabel_x") - 44, P("highScoreScoreLabel_x") + P("highScoreScoreLabel_width") + 36
    board = c.rrect_mask((bx0, y0 - 50, bx1, y0 + 6 * sp + 12), 18)
    A.shadow(c.img, board, (0, c.S(6)), c.S(10), 0.7)
    wood_fill(c, (bx0, y0 - 50, bx1, y0 + 6 * sp + 12), 902, (110, 62, 34), planks=8, r=18)
    inner = c.rrect_mask((bx0 + 12, y0 - 38, bx1 - 12, y0 + 6 * sp), 10)
    A.fill(c.img, inner, (22, 14, 26))
    f = A.font("display", c.S(13))
    for x, t in ((P("highScorePlaceLabel_x"), "#"), (P("highScoreNameLabel_x"), "NAME")):
        A.fancy_text(c.img, (c.S(x), c.S(y0 - 30)), t, f, A.NEON_PINK, tracking=c.S(2))
    A.fancy_text(c.img, (c.S(P("highScoreScoreLabel_x") + P("highScoreScoreLabel_width")), c.S(y0 - 30)), "SCORE",
                 f, A.NEON_PINK, tracking=c.S(2), anchor="ra")
    for i in range(6):
        y = y0 + i * sp - 8
        row = c.rrect_mask((bx0 + 20, y, bx1 - 20, y + sp - 8), 8)
        A.fill(c.img, A.scale_mask(row, 0.55 if i % 2 == 0 else 0.3), (70, 40, 80))
        items.vinyl(c, bx0 + 26, y + (sp - 8) / 2, 9, label=[A.GOLD, A.PLATINUM, (200, 120, 60)][min(i, 2)]
                    if i < 3 else (90, 80, 96), label_r=3.5, seed=i, sheen=0.3)
    # the player's own block, around the widest texts it can show
    sy = P("highScoreStats_y")
    left, right = your_score_extent()
    card = c.rrect_mask((left - 20, sy - 30, right + 20, sy + 4.3 * sp), 18)
    A.shadow(c.img, card, (0, c.S(6)), c.S(10), 0.7)
    c.vgrad_fill(card, (58, 30, 64), (28, 14, 34), sy - 30, sy + 4.3 * sp)
    A.outline(c.img, card, A.NEON_CYAN, c.S(1))
    A.glow(c.img, A.inner_edge(card), A.NEON_CYAN, c.S(4), 1.0)
    items.vinyl(c, (left + right) / 2, sy - 60, 30, label=A.NEON_CYAN, label_r=10, seed=5)
    counter(c, 720, 903)
    return finish(c, 0.4)


# ---------------------------------------------------------------- inventory
def slot_quads():
    """The rare-records slots' corners as the display lays them out."""
    quads = []
    for a in range(16):
        row = 0 if a < 6 else (a - 6) // 6 + 1
        i = a if a < 6 else a - 6 * row
        sf = [1 - 0.063 * i + 0.05, 1 - 0.064 * i + 0.045, 1 - 0.07 * i + 0.05][row]
        spf = 1 - 0.03 * i
        xs = [0, 25, -5][row]
        ys = [7.2 * i - 1, 0.8 * i - 3, int(-(6 * i) - 1)][row]
        x = int(P("rareRecordsDisplay_x") + P("rareRecordsDisplay_offset_x") * (i - 1) * spf + xs)
        y = int(P("rareRecordsDisplay_rowHeight") * row + P("rareRecordsDisplay_y") + ys)
        s = P("rareRecords_cover_scale") * sf
        w = 115 * s
        offs = [(0, 9 * s, 0, 2 * s), ((2 - s) * 2, 6 * s, 0, -5 * s), ((2 - s) * 2, -2 * s, (2 - s) * 2, -10 * s)][row]
        quads.append((row, [(x - 1, y + offs[0]), (x + w - 1, y + offs[1]), (x + w, y + w + offs[3]), (x, y + w + offs[2])]))
    return quads


def inventory_background():
    c = A.Canvas(SW, SH, 2)
    wall(c, 1001, (56, 34, 50), (26, 14, 26))
    wood_fill(c, (0, 540, SW, SH), 1002, (96, 56, 32), planks=6)
    chair = c.rect_mask((0, 536, SW, 546))
    c.vgrad_fill(chair, A.WOOD_PALE, A.WOOD_DARK, 536, 546)
    # the perspective shelves behind the rare records
    quads = slot_quads()
    rows = {}
    for row, q in quads:
        rows.setdefault(row, []).append(q)
    xs = [x for _, q in quads for x, _ in q]
    ys = [y for _, q in quads for _, y in q]
    bx0, by0, bx1, by1 = min(xs) - 40, min(ys) - 34, max(xs) + 56, max(ys) + 46
    back = c.rrect_mask((bx0, by0, bx1, by1), 16)
    A.shadow(c.img, back, (0, c.S(6)), c.S(10), 0.7)
    c.vgrad_fill(back, (40, 22, 30), (20, 10, 16), by0, by1)
    A.outline(c.img, back, (90, 50, 40), c.S(2))
    for row, qs in rows.items():
        first, last = qs[0], qs[-1]
        # plank under the row, following the slots' bottom edges
        p0 = (first[3][0] - 18, first[3][1] + 4)
        p1 = (last[2][0] + 30, last[2][1] + 4)
        plank = c.poly_mask([p0, p1, (p1[0], p1[1] + 10), (p0[0], p0[1] + 14)])
        A.shadow(c.img, plank, (0, c.S(4)), c.S(4), 0.6)
        c.vgrad_fill(plank, A.WOOD_PALE, A.WOOD_DARK, min(p0[1], p1[1]), max(p0[1], p1[1]) + 14)
        # a soft light on each slot's place
        for q in qs:
            m = c.poly_mask(q)
            A.fill(c.img, A.scale_mask(m.filter(ImageFilter.MaxFilter(9)).filter(ImageFilter.GaussianBlur(c.S(5))), 0.35),
                   (255, 200, 140))
    A.spotlight(c.img, c.S((bx0 + bx1) / 2), c.S(by0 - 40), c.S(bx1 - bx0 + 200), c.S(by1 - by0 + 80),
                (255, 220, 170), 0.14)
    return finish(c, 0.4)


def details_background():
    c = A.Canvas(SW, SH, 2)
    wall(c, 1101, (52, 30, 58), (24, 12, 30))
    wallpaper_stripes(c, 0, 0, SW, SH)
    # the display board for two rows of four covers
    x0, y0 = P("inventoryDetails_covers_x"), P("inventoryDetails_covers_y")
    sx, sy = P("inventoryDetails_covers_spacing_x"), P("inventoryDetails_covers_spacing_y")
    bx0, by0, bx1, by1 = x0 - 30, y0 - 26, x0 + 3 * sx + 115 + 30, y0 + sy + 115 + 30
    board = c.rrect_mask((bx0, by0, bx1, by1), 18)
    A.shadow(c.img, board, (0, c.S(6)), c.S(10), 0.7)
    wood_fill(c, (bx0, by0, bx1, by1), 1102, (120, 70, 38), planks=7, r=18)
    A.inner_shade(c.img, board, 0.15, 0.3)
    for r in range(2):
        for k in range(4):
            x, y = x0 + k * sx, y0 + r * sy
            slot = c.rrect_mask((x - 3, y - 3, x + 118, y + 118), 5)
            A.fill(c.img, slot, (30, 16, 12))
            A.outline(c.img, slot, (170, 110, 60), 1)
            ledge = c.rrect_mask((x - 10, y + 120, x + 125, y + 130), 3)
            c.vgrad_fill(ledge, A.WOOD_PALE, A.WOOD_DARK, y + 120, y + 130)
    # the info panel on the right
    ix0, iy0, ix1, iy1 = P("inventoryDetails_profileName_x") - 26, 122, 1000, P("inventoryDetails_buttonBuy_y") - 12
    info = c.rrect_mask((ix0, iy0, ix1, iy1), 16)
    A.shadow(c.img, info, (0, c.S(6)), c.S(10), 0.7)
    c.vgrad_fill(info, (60, 32, 64), (28, 14, 34), iy0, iy1)
    A.outline(c.img, info, A.NEON_CYAN, c.S(1))
    A.glow(c.img, A.inner_edge(info), A.NEON_CYAN, c.S(4), 0.9)
    f = A.font("display", c.S(13))
    for key, t in (("inventoryDetails_profileName", "COLLECTION OF"), ("inventoryDetails_artistName", "ARTIST"),
                   ("inventoryDetails_albumName", "ALBUM")):
        A.fancy_text(c.img, (c.S(P(key + "_x")), c.S(P(key + "_y") - 20)), t, f, A.lighter(A.NEON_CYAN, 0.3),
                     tracking=c.S(2))
    counter(c, 680, 1103)
    return finish(c, 0.4)


def details_title():
    w, h = 620, 80
    c = A.Canvas(w, h, 2)
    neon_sign(c, w / 2, 4, "YOUR COLLECTION", 52, A.NEON_PINK, tracking=5)
    return c.result()


def web_badge():
    """Generic badge for the covers' web service: a record as a globe."""
    w, h = 300, 64
    c = A.Canvas(w, h, 2)
    plate = c.rrect_mask((2, 4, w - 2, h - 4), 14)
    A.fill(c.img, A.scale_mask(plate, 0.75), (20, 12, 24))
    A.outline(c.img, plate, (120, 80, 120), c.S(1))
    cx, cy, R = 34, h / 2, 22
    items.vinyl(c, cx, cy, R, label=A.NEON_CYAN, label_r=7, seed=21, sheen=0.4)
    m = c.mask()
    d = ImageDraw.Draw(m)
    d.ellipse(c.box((cx - R * 0.5, cy - R, cx + R * 0.5, cy + R)), outline=255, width=c.S(1))
    d.line(c.box((cx - R, cy, cx + R, cy)), fill=255, width=c.S(1))
    A.fill(c.img, A.scale_mask(m, 0.6), A.lighter(A.NEON_CYAN, 0.4))
    f = A.font("bold", c.S(13))
    A.fancy_text(c.img, (c.S(66), c.S(12)), "Album covers fetched from", f, (220, 200, 190))
    f = A.font("display", c.S(17))
    A.fancy_text(c.img, (c.S(66), c.S(30)), "THE ONLINE RECORD STORE", f, A.lighter(A.NEON_CYAN, 0.5))
    return c.result()


# ---------------------------------------------------------------- credits
CREDITS = [
    ("VINTRA", None),
    ("A game about collecting vinyl records.", "body"),
    ("", None),
    ("PRODUCED BY", "head"),
    ("The Vintra team", "body"),
    ("", None),
    ("PICTURES, SOUNDS AND MUSIC", "head"),
    ("Generated from the sources in tools/", "body"),
    ("", None),
    ("BUILT WITH", "head"),
    ("SDL2, OpenAL Soft, libsndfile, libcurl,", "body"),
    ("TinyXML, Boost, CImg and Pillow", "body"),
    ("", None),
    ("TYPE", "head"),
    ("Cantarell, DejaVu and Liberation fonts", "body"),
    ("", None),
    ("Thanks for listening!", "sign"),
]


def liner_notes_background():
    c = A.Canvas(SW, SH, 2)
    wall(c, 1201, (64, 36, 44), (30, 16, 22))
    wallpaper_stripes(c, 0, 0, SW, SH, (255, 220, 180), 0.035)
    # a warm lamp over the guide's spot
    A.spotlight(c.img, c.S(170), c.S(-10), c.S(520), c.S(760), (255, 220, 160), 0.22)
    lamp = c.poly_mask([(130, 0), (210, 0), (236, 40), (104, 40)])
    c.vgrad_fill(lamp, (60, 90, 70), (30, 50, 40), 0, 40)
    A.glow(c.img, c.ellipse_mask((130, 34, 210, 50)), (255, 230, 170), c.S(10), 1.2)
    # shelf of records behind the guide
    for y in (250, 390):
        shelf(c, 20, 340, y, 10, y)
        record_spines(c, 30, 330, y, 80, y + 5)
    # the big sleeve holding the notes
    x0, y0, x1, y1 = 392, 28, 1000, 598
    sleeve = c.rrect_mask((x0, y0, x1, y1), 8)
    A.shadow(c.img, sleeve, (c.S(6), c.S(8)), c.S(12), 0.7)
    c.vgrad_fill(sleeve, (246, 232, 204), (220, 196, 156), y0, y1)
    grain = A.noise(c.img.width, c.img.height, 1202, 6, 1.5)
    grain.putalpha(ImageChops.multiply(grain.getchannel("A"), sleeve))
    c.img.alpha_composite(grain)
    A.outline(c.img, sleeve, (140, 100, 60), c.S(1))
    # a record peeking out of the sleeve's top right
    hdr = c.rrect_mask((x0 + 24, y0 + 24, x1 - 24, y0 + 104), 10)
    c.vgrad_fill(hdr, (90, 32, 70), (60, 20, 50), y0 + 24, y0 + 104)
    neon_sign(c, (x0 + x1) / 2, y0 + 30, "LINER NOTES", 46, A.NEON_PINK, tracking=5)
    y = y0 + 124
    cx = (x0 + x1) / 2
    for text, style in CREDITS[1:]:
        if not text:
            y += 10
            continue
        if style == "head":
            f = A.font("display", c.S(18))
            A.fancy_text(c.img, (c.S(cx), c.S(y)), text, f, (140, 40, 90), anchor="ma", tracking=c.S(2))
            y += 26
        elif style == "sign":
            f = A.font("italic", c.S(26))
            A.fancy_text(c.img, (c.S(cx), c.S(y)), text, f, (90, 40, 60), anchor="ma")
            y += 34
        else:
            f = A.font("bold", c.S(19))
            A.fancy_text(c.img, (c.S(cx), c.S(y)), text, f, (60, 40, 30), anchor="ma")
            y += 26
    items.vinyl(c, x1 - 60, y1 - 60, 34, label=A.NEON_PINK, label_r=11, seed=31)
    return finish(c, 0.35)


def liner_notes_foreground():
    """The shop counter in front of the guide (1024 x 158, at y 610)."""
    h = SH - P("linerNotesForeground_y")
    c = A.Canvas(SW, h, 2)
    top = c.rect_mask((0, 8, SW, 26))
    body = c.rect_mask((0, 24, SW, h))
    A.shadow(c.img, ImageChops.lighter(top, body), (0, c.S(-6)), c.S(8), 0.5)
    wood_fill(c, (0, 24, SW, h), 1301, (120, 66, 34), vertical=True, planks=24)
    A.inner_shade(c.img, body, 0.1, 0.4)
    c.vgrad_fill(top, A.WOOD_PALE, A.WOOD, 8, 26)
    A.outline(c.img, top, (50, 26, 12), 1)
    return c.result()


def make_all():
    group("start-up window (480 x 320)")
    image("internetTestBackground", internet_test_background(), "internettestbackground.png")
    image("internetTest", internet_test_message(), "internettest.png")

    group("loading screen: the dark sign, the lit sign the wipe reveals, the black backdrop")
    image("loadingBackground", title_picture(False), "loadingbackground.png")
    image("loadingBackground_bright", title_picture(True), "loadingbackground_bright.png")
    image("blackground", A.blank(SW, SH, (0, 0, 0, 255)), "blackground.png")
    image(None, loading_mask(), "loadingmask.png")

    group("main menu")
    image("splash", splash(), "splash.png", True)

    group("playing screen and bonus round backgrounds")
    image("background", playing_background(), "background.png")
    image("bonusBackground", bonus_background(), "bonusbackground.png")

    group("high scores, credits, inventory screens")
    image("highScoresBackground", high_scores_background(), "highscoresbackground.png")
    image("linerNotesBackground", liner_notes_background(), "linernotesbackground.png")
    image("linerNotesForeground", liner_notes_foreground(), "linernotesforeground.png")
    image("inventoryBackground", inventory_background(), "inventorybackground.png")
    image("inventoryDetailsBackground", details_background(), "inventorydetailsbackground.png")
    image("inventoryDetailsTitle", details_title(), "inventorydetailstitle.png")
    image("poweredByAmazon", web_badge(), "poweredbyamazon.png")
