"""The button families. Every button image holds its three looks side by
side (normal, hover, pressed), each a third of the width. All families share
one shape (a rounded plank with a dark rim) and the same three looks:
normal = warm plank, hover = brighter plank ringed with pink neon,
pressed = darker plank lit from below with its content pushed down."""

import math

from PIL import ImageChops, ImageDraw, ImageFilter

import artlib as A
from registry import group, image

PAD = 4  # room for the hover glow around the plank

TINTS = {
    # name: (normal top, normal bottom)
    "amber": ((238, 164, 76), (168, 84, 34)),
    "plum": ((160, 78, 140), (84, 32, 78)),
    "teal": ((64, 150, 150), (24, 78, 86)),
    "wood": ((168, 104, 58), (98, 54, 28)),
}


def _plank(c, w, h, state, tint, radius=None, pad=PAD):
    """Draws the body of one look on canvas c; returns the body mask."""
    top, bottom = TINTS[tint]
    if state == 1:
        top, bottom = A.lighter(top, 0.22), A.lighter(bottom, 0.18)
    elif state == 2:
        top, bottom = A.darker(bottom, 0.25), A.darker(top, 0.2)
    r = radius if radius is not None else min(14, (h - 2 * pad) / 2)
    body = (pad, pad, w - pad, h - pad)
    m = c.rrect_mask(body, r)
    if state == 1:
        A.glow(c.img, m, A.NEON_PINK, c.S(4), 2.2)
    A.shadow(c.img, m, (0, c.S(2)), c.S(2), 0.5)
    c.vgrad_fill(m, top, bottom, pad, h - pad)
    # soft gloss on the upper half, shade at the rim
    inner = c.rrect_mask((pad + 2, pad + 2, w - pad - 2, pad + (h - 2 * pad) * 0.48), max(1, r - 2))
    A.fill(c.img, A.scale_mask(inner, 0.16 if state != 2 else 0.05), (255, 255, 255))
    rim = A.darker(bottom, 0.55)
    A.outline(c.img, m, rim if state != 1 else A.lighter(A.NEON_PINK, 0.3), c.S(1))
    if state == 2:
        top_shade = c.rrect_mask((pad, pad, w - pad, pad + 6), r)
        A.fill(c.img, A.scale_mask(ImageChops.multiply(top_shade, m), 0.35), (0, 0, 0))
    return m


def _text_look(c, w, h, text, state, size, align="centre", indent=18, kind="display", tracking=1.5,
               colour=None):
    fnt, tr = A.fit_font(kind, text, w - 2 * PAD - 16, size, tracking)
    fnt = A.font(kind, c.S(fnt.size))
    tr = c.S(tr)
    asc, desc = fnt.getmetrics()
    dy = c.S(2) if state == 2 else 0
    y = (c.S(h) - asc) / 2 - c.S(1) + dy + desc * 0.15
    if align == "centre":
        x, anchor = c.S(w) / 2, "ma"
    else:
        x, anchor = c.S(indent), "la"
    col = colour or A.CREAM
    if state == 1:
        col = (255, 255, 255)
    elif state == 2:
        col = A.mix(col, (210, 170, 140), 0.4)
    A.fancy_text(c.img, (x, y), text, fnt, col, tracking=tr, anchor=anchor,
                 outline_colour=(50, 22, 12), outline_w=c.S(1) if c.s > 1 else 1,
                 shadow_offset=(0, c.S(2)), shadow_alpha=0.55,
                 glow_colour=A.NEON_PINK if state == 1 else None, glow_r=c.S(5), glow_strength=0.9)


def text_button(w, h, text, tint="amber", size=24, align="centre", kind="display", radius=None):
    looks = []
    for state in range(3):
        c = A.Canvas(w, h, 3)
        _plank(c, w, h, state, tint, radius)
        _text_look(c, w, h, text, state, size, align, kind=kind)
        looks.append(c.result())
    return A.strip(looks)


def icon_button(w, h, draw_icon, tint="amber", radius=None):
    """A plank with a pictogram; draw_icon(canvas, mask_draw, w, h, dy) paints white into a mask."""
    looks = []
    for state in range(3):
        c = A.Canvas(w, h, 4)
        _plank(c, w, h, state, tint, radius)
        m = c.mask()
        md = ImageDraw.Draw(m)
        draw_icon(c, md, w, h, 2 if state == 2 else 0)
        colour = (255, 255, 255) if state == 1 else (A.CREAM if state == 0 else (226, 196, 166))
        if state == 1:
            A.glow(c.img, m, A.NEON_PINK, c.S(3), 1.4)
        A.shadow(c.img, m, (0, c.S(2)), c.S(1), 0.6)
        A.outline(c.img, m, (50, 22, 12), c.S(1))
        A.fill(c.img, m, colour)
        looks.append(c.result())
    return A.strip(looks)


# ---------------------------------------------------------------- pictograms
def icon_triangle(direction):
    def draw(c, md, w, h, dy):
        cx, cy, s = w / 2, h / 2 + dy, min(w, h) * 0.22
        if direction == "up":
            pts = [(cx, cy - s), (cx + s * 1.15, cy + s * 0.75), (cx - s * 1.15, cy + s * 0.75)]
        elif direction == "down":
            pts = [(cx, cy + s), (cx + s * 1.15, cy - s * 0.75), (cx - s * 1.15, cy - s * 0.75)]
        elif direction == "left":
            pts = [(cx - s, cy), (cx + s * 0.75, cy - s * 1.15), (cx + s * 0.75, cy + s * 1.15)]
        else:
            pts = [(cx + s, cy), (cx - s * 0.75, cy - s * 1.15), (cx - s * 0.75, cy + s * 1.15)]
        md.polygon(c.pts(pts), fill=255)
    return draw


def icon_pause(c, md, w, h, dy):
    bw, bh = w * 0.12, h * 0.38
    for x in (w / 2 - bw * 1.6, w / 2 + bw * 0.6):
        md.rounded_rectangle(c.box((x, h / 2 - bh / 2 + dy, x + bw, h / 2 + bh / 2 + dy)),
                             radius=c.S(2), fill=255)


def icon_power(c, md, w, h, dy):
    cx, cy, r = w / 2, h / 2 + dy + 1, min(w, h) * 0.24
    md.arc(c.box((cx - r, cy - r, cx + r, cy + r)), start=-55, end=235, fill=255, width=int(c.S(4)))
    md.rounded_rectangle(c.box((cx - 2, cy - r - 4, cx + 2, cy + 1)), radius=c.S(2), fill=255)


def _arrow_path(md, c, pts, width, head):
    md.line(c.pts(pts), fill=255, width=int(c.S(width)), joint="curve")
    (x0, y0), (x1, y1) = pts[-2], pts[-1]
    ang = math.atan2(y1 - y0, x1 - x0)
    tip = (x1 + math.cos(ang) * head * 0.6, y1 + math.sin(ang) * head * 0.6)
    left = (x1 + math.cos(ang + 2.5) * head, y1 + math.sin(ang + 2.5) * head)
    right = (x1 + math.cos(ang - 2.5) * head, y1 + math.sin(ang - 2.5) * head)
    md.polygon(c.pts([tip, left, right]), fill=255)


def icon_shuffle(c, md, w, h, dy):
    """Two crossing arrows at the left of a SHUFFLE caption."""
    x0, x1 = 16, 44
    y0, y1 = h * 0.34 + dy, h * 0.66 + dy
    _arrow_path(md, c, [(x0, y1), (x0 + 8, y1), (x1 - 8, y0), (x1, y0)], 3, 7)
    _arrow_path(md, c, [(x0, y0), (x0 + 8, y0), (x1 - 8, y1), (x1, y1)], 3, 7)


def shuffle_button(w, h):
    looks = []
    for state in range(3):
        c = A.Canvas(w, h, 3)
        _plank(c, w, h, state, "teal")
        m = c.mask()
        icon_shuffle(c, ImageDraw.Draw(m), w, h, 2 if state == 2 else 0)
        if state == 1:
            A.glow(c.img, m, A.NEON_PINK, c.S(3), 1.4)
        A.outline(c.img, m, (20, 30, 30), c.S(1))
        A.fill(c.img, m, (255, 255, 255) if state == 1 else A.CREAM)
        fnt = A.font("display", c.S(17))
        dy = c.S(2) if state == 2 else 0
        A.fancy_text(c.img, (c.S(52), c.S(h / 2 - 11) + dy), "SHUFFLE", fnt,
                     (255, 255, 255) if state == 1 else A.CREAM, tracking=c.S(1),
                     outline_colour=(20, 30, 30), outline_w=c.S(1), shadow_offset=(0, c.S(2)),
                     glow_colour=A.NEON_PINK if state == 1 else None, glow_r=c.S(4), glow_strength=0.8)
        looks.append(c.result())
    return A.strip(looks)


# ---------------------------------------------------------------- lamps
def lamp(size, lit_colour, ring=(200, 190, 180)):
    """A round lamp: off, warming (hover) and lit (pressed / checked / selected)."""
    looks = []
    for state in range(3):
        c = A.Canvas(size, size, 4)
        cx = cy = size / 2
        R = size / 2 - 4
        outer = c.circle_mask(cx, cy, R)
        if state == 2:
            A.glow(c.img, outer, lit_colour, c.S(5), 1.8)
        elif state == 1:
            A.glow(c.img, outer, lit_colour, c.S(3), 0.9)
        A.shadow(c.img, outer, (0, c.S(2)), c.S(2), 0.6)
        c.vgrad_fill(outer, A.lighter(ring, 0.4), A.darker(ring, 0.55), cy - R, cy + R)
        A.outline(c.img, outer, (34, 24, 22), c.S(1))
        r2 = R * 0.72
        glass = c.circle_mask(cx, cy, r2)
        if state == 0:
            inner, edge = A.darker(lit_colour, 0.62), A.darker(lit_colour, 0.86)
        elif state == 1:
            inner, edge = A.mix(lit_colour, (255, 255, 255), 0.05), A.darker(lit_colour, 0.6)
        else:
            inner, edge = A.lighter(lit_colour, 0.75), lit_colour
        g = A.rgrad(c.S(size), c.S(size), inner, edge)
        A.fill(c.img, glass, g)
        A.outline(c.img, glass, (20, 14, 14), c.S(1))
        # reflection
        hl = c.ellipse_mask((cx - r2 * 0.55, cy - r2 * 0.78, cx + r2 * 0.2, cy - r2 * 0.25))
        A.fill(c.img, A.scale_mask(hl.filter(ImageFilter.GaussianBlur(c.S(1))), 0.55 if state else 0.3),
               (255, 255, 255))
        looks.append(c.result())
    return A.strip(looks)


# ---------------------------------------------------------------- catalogue
def make_all():
    group("buttons: main menu lamp and captions (lamp 52 x 52, captions 300 x 52 per look)")
    image("button_mainMenu_LED", lamp(52, (255, 70, 120)), "button_mainmenu_led.png", True)
    for key, text in [("button_mainMenu_play", "PLAY"), ("button_mainMenu_linerNotes", "LINER NOTES"),
                      ("button_mainMenu_highScores", "HIGH SCORES"), ("button_mainMenu_quit", "QUIT"),
                      ("button_mainMenu_mainMenu", "MAIN MENU"), ("button_mainMenu_playAgain", "PLAY AGAIN"),
                      ("button_back", "BACK")]:
        w = 200 if key == "button_back" else 300
        image(key, text_button(w, 52, text, "amber", 28, "left", radius=10), key.lower() + ".png",
              key in ("button_mainMenu_play", "button_mainMenu_linerNotes",
                      "button_mainMenu_highScores", "button_mainMenu_quit"))
    image("button_changeProfile", text_button(220, 46, "CHANGE PROFILE", "plum", 20),
          "button_changeprofile.png", True)

    group("buttons: dialogs and profile screens (150 x 50 per look)")
    # The profile list's buttons show with the first screen; the boxes' load as they open.
    for key, text, tint, preload in [("button_profiles_ok", "OK", "amber", True),
                                     ("button_profiles_cancel", "CANCEL", "plum", True),
                                     ("button_profiles_new", "NEW", "amber", True),
                                     ("button_profiles_delete", "DELETE", "plum", True),
                                     ("button_messageBox_ok", "OK", "amber", False),
                                     ("button_yesNoBox_yes", "YES", "amber", False),
                                     ("button_yesNoBox_no", "NO", "plum", False)]:
        image(key, text_button(150, 50, text, tint, 24), key.lower() + ".png", preload)
    image("button_paste", text_button(120, 44, "PASTE", "teal", 20), "button_paste.png")
    image("button_ok_short", text_button(120, 52, "OK", "amber", 24), "button_ok_short.png")
    image("button_cancel_short", text_button(120, 52, "CANCEL", "plum", 22), "button_cancel_short.png")
    image("button_listbox_up", icon_button(40, 40, icon_triangle("up"), "wood", 8),
          "button_listbox_up.png", True)
    image("button_listbox_down", icon_button(40, 40, icon_triangle("down"), "wood", 8),
          "button_listbox_down.png", True)
    image("radioButton", lamp(40, A.NEON_CYAN), "radiobutton.png")

    group("buttons: pause menu (260 x 64 per look)")
    for key, text, tint in [("button_resume", "RESUME", "amber"), ("button_options", "OPTIONS", "amber"),
                            ("button_mainMenu", "MAIN MENU", "plum")]:
        image(key, text_button(260, 64, text, tint, 30), key.lower() + ".png")

    group("buttons: web-service errors (full screen 140 x 52, start-up window 120 x 40)")
    image("button_errorRetry", text_button(140, 52, "RETRY", "amber", 24), "button_errorretry.png")
    image("button_errorQuit", text_button(140, 52, "QUIT", "plum", 24), "button_errorquit.png")
    image("button_errorRetry_windowed", text_button(120, 40, "RETRY", "amber", 20),
          "button_errorretry_windowed.png")
    image("button_errorQuit_windowed", text_button(120, 40, "QUIT", "plum", 20),
          "button_errorquit_windowed.png")

    group("buttons: playing screen and guide")
    image("button_shuffle", shuffle_button(140, 56), "button_shuffle.png")
    image("button_pause", icon_button(52, 52, icon_pause, "plum", 12), "button_pause.png")
    image("button_pindleOK", text_button(84, 40, "OK", "amber", 22), "button_pindleok.png")

    group("buttons: inventory screens")
    image("button_nextLevel", text_button(260, 64, "NEXT LEVEL", "amber", 30), "button_nextlevel.png")
    image("button_checkYourInventory", text_button(300, 56, "CHECK YOUR COLLECTION", "teal", 22),
          "button_checkyourinventory.png")
    image("button_customizeAlbums", text_button(300, 56, "ADD YOUR OWN ALBUMS", "teal", 22),
          "button_customizealbums.png")
    image("button_buy", text_button(240, 56, "FIND IN A STORE", "amber", 24), "button_buy.png")
    image("button_inventory_previous", icon_button(56, 56, icon_triangle("left"), "wood", 12),
          "button_inventory_previous.png")
    image("button_inventory_next", icon_button(56, 56, icon_triangle("right"), "wood", 12),
          "button_inventory_next.png")
    image("button_computerPower", icon_button(40, 40, icon_power, "plum", 20),
          "button_computerpower.png")
