"""Panels, titles, text pictures, controls (list box, text box, caret, volume
meter, speech bubbles) and the floating messages and tutorial pop-ups."""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import artlib as A
import items
from registry import P, group, image, sprite_file


# ---------------------------------------------------------------- panels
def panel(w, h, seed=1, frame=12, radius=20, trim=A.NEON_PINK, inner_top=(58, 36, 64),
          inner_bottom=(30, 18, 36), wood_base=A.WOOD):
    """A wooden frame round a dark plum panel with a thin neon trim."""
    c = A.Canvas(w, h, 2)
    outer = c.rrect_mask((1, 1, w - 1, h - 1), radius)
    A.shadow(c.img, outer, (0, c.S(3)), c.S(5), 0.55)
    wood = A.wood(w, h, seed, wood_base, A.WOOD_DARK, A.WOOD_LIGHT, planks=max(2, h // 40)).resize(c.img.size)
    A.fill(c.img, outer, wood)
    A.inner_shade(c.img, outer, 0.25, 0.3)
    A.outline(c.img, outer, (36, 18, 10), c.S(1))
    inner = c.rrect_mask((frame, frame, w - frame, h - frame), max(4, radius - frame // 2))
    # bevel: dark line above, light line below the inner opening
    A.fill(c.img, inner.filter(ImageFilter.MaxFilter(5)), (40, 22, 12))
    c.vgrad_fill(inner, inner_top, inner_bottom, frame, h - frame)
    n = A.noise(c.img.width, c.img.height, seed + 7, 7)
    n.putalpha(ImageChops.multiply(n.getchannel("A"), inner))
    c.img.alpha_composite(n)
    if trim:
        t = c.rrect_mask((frame + 5, frame + 5, w - frame - 5, h - frame - 5), max(3, radius - frame // 2 - 3))
        line = A.inner_edge(t, c.S(1) + 1)
        A.glow(c.img, line, trim, c.S(3), 1.2)
        A.fill(c.img, A.scale_mask(line, 0.85), A.lighter(trim, 0.35))
    # screws in the corners
    for x, y in ((frame / 2 + 1, frame / 2 + 1), (w - frame / 2 - 1, frame / 2 + 1),
                 (frame / 2 + 1, h - frame / 2 - 1), (w - frame / 2 - 1, h - frame / 2 - 1)):
        s = c.circle_mask(x, y, 3)
        c.vgrad_fill(s, (230, 210, 170), (120, 96, 70), y - 3, y + 3)
        A.BlendDraw(c.img).line(c.box((x - 2, y - 2, x + 2, y + 2)), fill=(70, 50, 30), width=c.S(1))
    return c.result()


def inset(w, h, radius=8, top=(16, 10, 20), bottom=(34, 22, 40), rim=(90, 60, 80)):
    """A recessed field (list box, text box, trough)."""
    c = A.Canvas(w, h, 3)
    m = c.rrect_mask((0, 0, w, h), radius)
    c.vgrad_fill(m, top, bottom)
    sh = c.rrect_mask((0, 0, w, 6), radius)
    A.fill(c.img, A.scale_mask(ImageChops.multiply(sh, m).filter(ImageFilter.GaussianBlur(c.S(2))), 0.6), (0, 0, 0))
    A.outline(c.img, m, rim, c.S(1) // 2 + 1)
    return c.result()


# ---------------------------------------------------------------- text pictures
def neon_title(w, h, text, colour=A.NEON_PINK, size=44, sub=None, kind="display"):
    """A title in neon letters, centred in w x h, on a transparent ground."""
    c = A.Canvas(w, h, 2)
    fnt, tr = A.fit_font(kind, text, w - 30, size, 2)
    f2 = A.font(kind, c.S(fnt.size))
    asc, desc = f2.getmetrics()
    y = (c.S(h) - asc) / 2 - (c.S(8) if sub else 0)
    A.fancy_text(c.img, (c.S(w / 2), y), text, f2, A.lighter(colour, 0.75), tracking=c.S(tr), anchor="ma",
                 glow_colour=colour, glow_r=c.S(7), glow_strength=1.6, shadow_offset=(0, c.S(3)),
                 shadow_alpha=0.5)
    if sub:
        f3 = A.font("bold", c.S(15))
        A.fancy_text(c.img, (c.S(w / 2), y + asc + c.S(2)), sub, f3, A.CREAM, tracking=c.S(1), anchor="ma",
                     shadow_offset=(0, c.S(2)))
    return c.result()


def caption(w, h, text, size=26, colour=A.CREAM, align="la"):
    c = A.Canvas(w, h, 2)
    f = A.font("display", c.S(size))
    asc, _ = f.getmetrics()
    x = c.S(4) if align == "la" else c.S(w / 2)
    A.fancy_text(c.img, (x, (c.S(h) - asc) / 2), text, f, colour, tracking=c.S(1.5), anchor=align,
                 outline_colour=(40, 20, 20), outline_w=c.S(1), shadow_offset=(0, c.S(2)))
    return c.result()


def paragraph(c, x, y, w, text, kind="bold", size=18, colour=A.CREAM, leading=1.25, anchor="ma",
              shadow=True):
    """Wrapped lines of text on canvas c; returns the y under the last line."""
    f = A.font(kind, c.S(size))
    for line in A.wrap_lines(text, f, c.S(w)):
        A.fancy_text(c.img, (c.S(x), c.S(y)), line, f, colour, anchor=anchor,
                     shadow_offset=(0, c.S(2)) if shadow else None, shadow_alpha=0.6,
                     outline_colour=(30, 16, 20), outline_w=c.S(0.5) if shadow else 0)
        y += size * leading
    return y


def message(w, h, text, colour, size, sub=None, glow=None):
    """A floating message: bold letters with a dark rim and a coloured glow."""
    c = A.Canvas(w, h, 2)
    f = A.font("display", c.S(size))
    asc, _ = f.getmetrics()
    y = (c.S(h) - asc) / 2 - (c.S(size * 0.22) if sub else 0) - c.S(2)
    A.fancy_text(c.img, (c.S(w / 2), y), text, f, colour, tracking=c.S(1), anchor="ma",
                 outline_colour=(40, 18, 10), outline_w=c.S(2), glow_colour=glow or colour,
                 glow_r=c.S(6), glow_strength=1.2, shadow_offset=(0, c.S(3)),
                 gradient=(A.lighter(colour, 0.55), colour))
    if sub:
        f2 = A.font("display", c.S(size * 0.42))
        A.fancy_text(c.img, (c.S(w / 2), y + asc), sub, f2, A.CREAM, tracking=c.S(1.5), anchor="ma",
                     outline_colour=(40, 18, 10), outline_w=c.S(1), shadow_offset=(0, c.S(2)))
    return c.result()


def arrow(c, pts, colour, width=7, head=16):
    """A fat hand-drawn arrow along pts (final pixels) with a head at the end."""
    m = c.mask()
    d = ImageDraw.Draw(m)
    d.line(c.pts(pts), fill=255, width=int(c.S(width)), joint="curve")
    (x0, y0), (x1, y1) = pts[-2], pts[-1]
    ang = math.atan2(y1 - y0, x1 - x0)
    tip = (x1 + math.cos(ang) * head * 0.9, y1 + math.sin(ang) * head * 0.9)
    l = (x1 + math.cos(ang + 2.3) * head * 0.8, y1 + math.sin(ang + 2.3) * head * 0.8)
    r = (x1 + math.cos(ang - 2.3) * head * 0.8, y1 + math.sin(ang - 2.3) * head * 0.8)
    d.polygon(c.pts([tip, l, r]), fill=255)
    A.glow(c.img, m, colour, c.S(4), 1.2)
    A.outline(c.img, m, (40, 18, 10), c.S(1))
    A.fill(c.img, m, A.lighter(colour, 0.4))


def smooth(points, n=16):
    """Quadratic Bezier through control points (start, control, end)."""
    (x0, y0), (x1, y1), (x2, y2) = points
    return [((1 - t) ** 2 * x0 + 2 * (1 - t) * t * x1 + t * t * x2,
             (1 - t) ** 2 * y0 + 2 * (1 - t) * t * y1 + t * t * y2) for t in [i / n for i in range(n + 1)]]


def paper_card(c, box):
    """The paper of a tutorial pop-up, with its shadow."""
    card = c.rrect_mask(box, 10)
    A.shadow(c.img, card, (c.S(3), c.S(4)), c.S(4), 0.55)
    c.vgrad_fill(card, (255, 246, 214), (240, 214, 160), box[1], box[3])
    A.outline(c.img, card, (120, 80, 40), c.S(1))


def note_card(w, h, lines, arrow_pts, accent=A.NEON_YELLOW):
    """A tutorial pop-up: a tilted paper note with a hint and an arrow."""
    c = A.Canvas(w, h, 2)
    bw = w - 70
    paper_card(c, (6, 6, bw, h - 8))
    tape = c.poly_mask([(bw / 2 - 26, 0), (bw / 2 + 22, 2), (bw / 2 + 20, 16), (bw / 2 - 28, 14)])
    A.fill(c.img, A.scale_mask(tape, 0.7), (255, 236, 160))
    y = 20
    for i, (text, size) in enumerate(lines):
        f = A.font("display" if i == 0 else "bold", c.S(size))
        for line in A.wrap_lines(text, f, c.S(bw - 30)):
            A.fancy_text(c.img, (c.S(bw / 2 + 3), c.S(y)), line, f, (90, 30, 60) if i == 0 else (60, 34, 20),
                         anchor="ma")
            y += size * 1.18
        y += 4
    arrow(c, arrow_pts, accent)
    return c.result()


# ---------------------------------------------------------------- controls
def led(colour, lit=True):
    """One volume-meter LED: 13 x 24 (10 px of light, a 3 px gap on the right)."""
    c = A.Canvas(13, 24, 4)
    m = c.rrect_mask((0.5, 0.5, 10, 23.5), 3)
    if lit:
        c.vgrad_fill(m, A.lighter(colour, 0.55), colour, 0, 24)
        hl = c.rrect_mask((2, 2, 8, 9), 2)
        A.fill(c.img, A.scale_mask(hl, 0.45), (255, 255, 255))
    else:
        c.vgrad_fill(m, (40, 34, 40), (18, 14, 20), 0, 24)
    A.outline(c.img, m, (10, 6, 10), 1)
    img = c.result()
    if lit:
        g = A.blank(13, 24)
        gm = Image.new("L", (13, 24), 0)
        ImageDraw.Draw(gm).rounded_rectangle((0, 0, 10, 23), radius=3, fill=120)
        A.glow(g, gm, colour, 2, 1.0)
        g.alpha_composite(img)
        img = g
    return img


def caret_strip():
    """Text box caret: two frames of 4 x 30, lit and dark."""
    lit = A.blank(4, 30)
    ImageDraw.Draw(lit).rectangle((1, 2, 2, 27), fill=A.rgba(A.lighter(A.NEON_CYAN, 0.4)))
    g = A.blank(4, 30)
    A.glow(g, lit.getchannel("A"), A.NEON_CYAN, 1.2, 1.0)
    g.alpha_composite(lit)
    return A.strip([g, A.blank(4, 30)])


def fade_left(img, width):
    """Fades the left edge: list rows start right at the picture's left edge."""
    ramp = Image.linear_gradient("L").rotate(90).resize((width, img.height))
    a = img.getchannel("A")
    a.paste(ImageChops.multiply(a.crop((0, 0, width, img.height)), ramp), (0, 0))
    img.putalpha(a)
    return img


def listbox_background(w, h, spacing):
    img = fade_left(inset(w + 16, h, 8).crop((16, 0, w + 16, h)), 16)
    d = A.BlendDraw(img)
    for i in range(1, h // spacing + 1):
        y = i * spacing
        if y < h - 2:
            d.line((8, y, w - 8, y), fill=(120, 80, 110, 90), width=1)
    return img


def listbox_highlight(w, h):
    c = A.Canvas(w + 16, h, 3)
    m = c.rrect_mask((2, 1, w + 16 - 2, h - 1), 6)
    c.vgrad_fill(m, (255, 120, 190, 150), (190, 40, 120, 150), 1, h - 1)
    A.outline(c.img, m, A.lighter(A.NEON_PINK, 0.4), c.S(1) // 2 + 1)
    return fade_left(c.result().crop((16, 0, w + 16, h)), 24)


def volume_background(w, h):
    c = A.Canvas(w, h, 3)
    m = c.rrect_mask((0, 0, w, h), 10)
    c.vgrad_fill(m, (70, 70, 78), (30, 30, 36))
    A.outline(c.img, m, (14, 12, 16), c.S(1))
    well = c.rrect_mask((10, 5, w - 10, h - 5), 6)
    A.fill(c.img, well, (8, 6, 10))
    return c.result()


# ---------------------------------------------------------------- speech bubbles
BUBBLE_FILL = (255, 250, 236)
BUBBLE_EDGE = (70, 40, 60)


def bubble_finish(c, shape):
    A.shadow(c.img, shape, (c.S(2), c.S(3)), c.S(3), 0.4)
    A.fill(c.img, shape, BUBBLE_FILL)
    A.outline(c.img, shape, BUBBLE_EDGE, c.S(1))
    return c.result()


def simple_bubble():
    """The guide's bubble (360 x 148): body 10..340 (centred on x 175, the text's
    centre), tail down-left to the guide's mouth."""
    c = A.Canvas(360, 148, 3)
    body = c.rrect_mask((10, 3, 340, 124), 28)
    tail = c.poly_mask(smooth([(64, 112), (40, 134), (4, 144)]) + smooth([(4, 144), (62, 138), (100, 116)]))
    return bubble_finish(c, ImageChops.lighter(body, tail))


def callout_pieces():
    """Top, 1-px middle and bottom pieces for the three tail sides. Sides 1 and
    2 share one 350-px body; side 0 has its tail in a 55-px strip on the left."""
    out = {}
    TOP_H, BOT_H = 80, 30

    def top(width, body_x, tail):
        c = A.Canvas(width, TOP_H, 3)
        # the body runs on below the edge, which cuts it flat for the middle piece to continue
        body = c.rrect_mask((body_x + 2, 44, body_x + 348, TOP_H + 40), 30)
        shape = body
        if tail == "left":
            shape = ImageChops.lighter(body, c.poly_mask(smooth([(body_x + 30, 52), (40, 34), (2, 2)]) +
                                                        smooth([(2, 2), (80, 18), (body_x + 110, 48)])))
        elif tail == "right":
            shape = ImageChops.lighter(body, c.poly_mask(smooth([(body_x + 240, 48), (width - 80, 18), (width - 2, 2)]) +
                                                        smooth([(width - 2, 2), (width - 40, 34), (body_x + 320, 52)])))
        A.fill(c.img, shape, BUBBLE_FILL)
        A.outline(c.img, shape, BUBBLE_EDGE, c.S(1))
        return c.result()

    def middle(width, body_x):
        img = A.blank(width, 1)
        d = A.BlendDraw(img)
        d.line((body_x + 2, 0, body_x + 348, 0), fill=A.rgba(BUBBLE_FILL))
        d.point((body_x + 2, 0), fill=A.rgba(BUBBLE_EDGE))
        d.point((body_x + 3, 0), fill=A.rgba(BUBBLE_EDGE))
        d.point((body_x + 347, 0), fill=A.rgba(BUBBLE_EDGE))
        d.point((body_x + 348, 0), fill=A.rgba(BUBBLE_EDGE))
        return img

    def bottom(width, body_x):
        c = A.Canvas(width, BOT_H, 3)
        body = c.rrect_mask((body_x + 2, -40, body_x + 348, BOT_H - 3), 30)
        A.shadow(c.img, body, (0, c.S(2)), c.S(2), 0.35)
        A.fill(c.img, body, BUBBLE_FILL)
        A.outline(c.img, body, BUBBLE_EDGE, c.S(1))
        return c.result()

    out["top_left"] = top(405, 55, "left")
    out["top_none"] = top(350, 0, None)
    out["top_right"] = top(405, 0, "right")
    out["middle_left"] = middle(405, 55)
    out["middle_right"] = middle(350, 0)
    out["bottom_left"] = bottom(405, 55)
    out["bottom_right"] = bottom(350, 0)
    return out


# ---------------------------------------------------------------- catalogue
def make_all():
    group("dialog backgrounds (dialog-like screens are centred by these sizes)")
    prof = panel(640, 440, 5)
    image("profilesBackground", prof, "profilesbackground.png", True)
    dlg = panel(640, 440, 6, trim=A.NEON_CYAN)
    c = A.Canvas(640, 440, 2)
    c.img.paste(dlg.resize(c.img.size))
    emblem = c.ellipse_mask((296, 40, 344, 88))
    A.glow(c.img, emblem, A.NEON_CYAN, c.S(6), 1.0)
    c.img.alpha_composite(items.record_image("normal").resize((c.S(48), c.S(48)), Image.Resampling.LANCZOS),
                          (c.S(296), c.S(40)))
    image("dialogBackground", c.result(), "dialogbackground.png")
    image("inGameMenuBackground", panel(440, 480, 8), "ingamemenubackground.png")
    opt = panel(440, 480, 9, trim=A.NEON_CYAN)
    image("optionsBackground", opt, "optionsbackground.png")

    group("titles and captions")
    for key, text, col in [("title_changeProfile", "CHOOSE A PROFILE", A.NEON_PINK),
                           ("title_newProfile", "NEW PROFILE", A.NEON_PINK),
                           ("title_pickAStyle", "PICK YOUR STYLE", A.NEON_PINK),
                           ("title_addAlbums", "ADD YOUR OWN ALBUMS", A.NEON_PINK)]:
        image(key, neon_title(600, 70, text, col, 44), key.lower() + ".png", key == "title_changeProfile")
    for key, text, col in [("title_options", "OPTIONS", A.NEON_CYAN), ("title_pause", "PAUSED", A.NEON_PINK),
                           ("title_confirm", "ARE YOU SURE?", A.NEON_YELLOW)]:
        image(key, neon_title(400, 72, text, col, 46), key.lower() + ".png")
    for key, text in [("title_fullscreen", "FULL SCREEN"), ("title_music", "MUSIC"), ("title_sound", "SOUND")]:
        image(key, caption(240, 34, text, 24), key.lower() + ".png")

    group("list box, text box and pause-menu dimming")
    image("listboxBackground", listbox_background(320, 224, P("listboxSpacing")), "listboxbackground.png", True)
    image("listboxHighlight", listbox_highlight(320, P("listboxSpacing")), "listboxhighlight.png", True)
    image(None, inset(420, 44, 10), "controls/textbox.png")
    image(None, caret_strip(), "controls/textboxcursor.png")
    sprite_file(None, "textboxcursor.xml", "controls/textboxcursor.png", [(True, 0, [10, 10])])
    image("dim", A.blank(1024, 768, (8, 4, 12, 150)), "dim.png")

    group("volume meter (20 LEDs of 13 x 24 side by side)")
    image("volumeMeter_background", volume_background(288, 40), "volumemeter_background.png")
    image("volumeMeter_ledGreen", led((70, 230, 90)), "volumemeter_ledgreen.png")
    image("volumeMeter_ledYellow", led((250, 210, 60)), "volumemeter_ledyellow.png")
    image("volumeMeter_ledRed", led((250, 60, 50)), "volumemeter_ledred.png")
    image("volumeMeter_ledBlack", led((0, 0, 0), False), "volumemeter_ledblack.png")

    group("speech bubbles (fixed paths: the guide's simple bubble and the callout pieces)")
    image(None, simple_bubble(), "bubble.png")
    image(None, A.blank(1, 1), "blank.png")
    for name, img in callout_pieces().items():
        image(None, img, f"callout/callout_{name}.png")

    group("floating messages")
    image("goldRecordMessage", message(200, 56, "GOLD!", A.GOLD, 34, "RECORD"), "goldrecordmessage.png")
    image("platinumRecordMessage", message(200, 56, "PLATINUM!", A.PLATINUM, 30, "RECORD", A.NEON_CYAN),
          "platinumrecordmessage.png")
    image("highDropBonusMessage", message(150, 52, "+1000", A.NEON_YELLOW, 32, "DROP BONUS", A.NEON_PINK),
          "highdropbonusmessage.png")
    image("mediumDropBonusMessage", message(150, 52, "+500", A.NEON_YELLOW, 30, "DROP BONUS"),
          "mediumdropbonusmessage.png")
    image("lowDropBonusMessage", message(150, 52, "+100", A.CREAM, 28, "DROP BONUS", A.NEON_CYAN),
          "lowdropbonusmessage.png")
    image("fullCrateMessage", message(112, 28, "CRATE FULL!", A.NEON_GREEN, 16), "fullcratemessage.png")

    group("tutorial pop-ups (placed left of the new item; the first-drag hint between the pool and the last box)")
    w, h = 250, 130
    to_the_item = smooth([(w - 76, h / 2), (w - 40, h / 2 - 30), (w - 14, h / 2 - 4)])
    for key, title, hint in [("tutorialTurntable", "TURNTABLE!", "Drop it in a box: it catches any record."),
                             ("tutorialClock", "CLOCK!", "Click it to slow the records down."),
                             ("tutorialCleaner", "45 ADAPTER!", "Drop it on a box to sweep broken records away.")]:
        image(key, note_card(w, h, [(title, 22), (hint, 15)], to_the_item), key.lower() + ".png")
    dw, dh = 258, 168
    c = A.Canvas(dw, dh, 2)
    paper_card(c, (10, 8, dw - 10, 96))
    f = A.font("display", c.S(21))
    A.fancy_text(c.img, (c.S(dw / 2), c.S(17)), "DRAG THIS COVER", f, (90, 30, 60), anchor="ma")
    f = A.font("bold", c.S(16))
    A.fancy_text(c.img, (c.S(dw / 2), c.S(46)), "into the box of the record", f, (60, 34, 20), anchor="ma")
    A.fancy_text(c.img, (c.S(dw / 2), c.S(66)), "it matches!", f, (60, 34, 20), anchor="ma")
    arrow(c, smooth([(dw - 20, 96), (dw / 2, 170), (22, 146)]), A.NEON_YELLOW)
    image("dragThisCover", c.result(), "dragthiscover.png")
