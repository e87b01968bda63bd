"""Pindle, the record-store clerk who guides the player (200 x 300, cut off
by the bottom edge of the screen where he stands). His eyes are painted open
on the body; the `pindle_eyes` picture holds his closed eyelids, drawn behind
the body normally and in front of it while he blinks."""

from PIL import ImageChops, ImageDraw, ImageFilter

import artlib as A
import items
from registry import P, group, image

W, H = 200, 300
SKIN = (190, 124, 84)
SKIN_DARK = (150, 92, 58)
HAIR = (58, 32, 22)
EYES = ((78, 98), (122, 98))   # centres of the eyes on the body
EYE_RX, EYE_RY = 11, 13


def body():
    c = A.Canvas(W, H, 4)
    d = A.BlendDraw(c.img)
    # torso: mustard cardigan and a plum apron
    torso = c.poly_mask([(34, 300), (30, 214), (46, 176), (84, 158), (116, 158), (154, 176), (170, 214), (166, 300)])
    A.shadow(c.img, torso, (0, 0), c.S(4), 0.5)
    c.vgrad_fill(torso, (214, 160, 60), (150, 100, 30), 158, 300)
    apron = c.poly_mask([(64, 300), (62, 200), (138, 200), (136, 300)])
    c.vgrad_fill(apron, (130, 52, 104), (84, 30, 70), 200, 300)
    A.outline(c.img, apron, (50, 16, 40), 1)
    for x0, x1 in ((64, 80), (120, 136)):
        d.line(c.box((x0 + 6, 200, (x0 + x1) / 2 - 14, 168)), fill=(84, 30, 70), width=c.S(4))
    # name tag and a badge on the apron
    tag = c.rrect_mask((74, 214, 126, 232), 3)
    A.fill(c.img, tag, (255, 244, 220))
    A.outline(c.img, tag, (90, 60, 40), 1)
    f = A.font("display", c.S(10))
    A.draw_text(c.img, (c.S(100), c.S(216.5)), "PINDLE", f, (110, 40, 80), tracking=c.S(0.8), anchor="ma")
    items.vinyl(c, 100, 262, 17, label=A.NEON_PINK, label_r=6, sheen=0.4, seed=3)
    # arms
    for side in (-1, 1):
        arm = c.poly_mask([(100 + side * 58, 178), (100 + side * 72, 200), (100 + side * 74, 300),
                           (100 + side * 54, 300), (100 + side * 50, 214)])
        c.vgrad_fill(arm, (200, 146, 52), (140, 92, 26), 178, 300)
        A.outline(c.img, arm, (110, 70, 20), 1)
    A.outline(c.img, torso, (110, 70, 20), 1)
    # neck and headphones round the neck
    neck = c.rrect_mask((86, 140, 114, 170), 8)
    A.fill(c.img, neck, SKIN_DARK)
    d.arc(c.box((62, 150, 138, 196)), 0, 180, fill=(40, 36, 44), width=c.S(6))
    for x in (58, 130):
        cup = c.rrect_mask((x, 162, x + 14, 186), 5)
        A.fill(c.img, cup, (40, 36, 44))
        A.fill(c.img, c.rrect_mask((x + 3, 166, x + 11, 182), 3), A.NEON_CYAN)
    # head
    head = c.ellipse_mask((46, 40, 154, 156))
    ears = [c.ellipse_mask((36, 88, 56, 116)), c.ellipse_mask((144, 88, 164, 116))]
    for e in ears:
        A.fill(c.img, e, SKIN_DARK)
    c.vgrad_fill(head, A.lighter(SKIN, 0.06), A.darker(SKIN, 0.12), 40, 156)
    A.outline(c.img, head, (110, 64, 40), 1)
    # hair: a round seventies puff with sideburns
    hair = c.ellipse_mask((28, 2, 172, 92))
    hair = ImageChops.lighter(hair, c.ellipse_mask((40, 30, 70, 110)))
    hair = ImageChops.lighter(hair, c.ellipse_mask((130, 30, 160, 110)))
    hair = ImageChops.subtract(hair, c.ellipse_mask((58, 58, 142, 160)))
    A.shadow(c.img, hair, (0, c.S(3)), c.S(3), 0.4)
    c.vgrad_fill(hair, (90, 54, 36), HAIR, 2, 110)
    curls = c.mask()
    cd = ImageDraw.Draw(curls)
    for x, y in ((50, 30), (76, 14), (104, 10), (130, 16), (152, 34), (62, 52), (142, 52), (96, 30), (120, 34)):
        cd.arc(c.box((x - 9, y - 7, x + 9, y + 7)), 200, 340, fill=255, width=c.S(2))
    A.fill(c.img, ImageChops.multiply(curls, hair), (120, 76, 50))
    A.outline(c.img, hair, (30, 16, 10), 1)
    # eyebrows, eyes, nose, cheeks and the smile
    for (x, y), tilt in zip(EYES, (-1, 1)):
        d.line(c.box((x - 11, y - 20 + tilt * -1, x + 11, y - 22 - tilt * 1)), fill=HAIR, width=c.S(4))
        white = c.ellipse_mask((x - EYE_RX, y - EYE_RY, x + EYE_RX, y + EYE_RY))
        A.fill(c.img, white, (255, 252, 244))
        A.outline(c.img, white, (90, 50, 34), 1)
        iris = c.ellipse_mask((x - 6, y - 5, x + 6, y + 7))
        A.fill(c.img, iris, (70, 40, 24))
        A.fill(c.img, c.ellipse_mask((x - 3, y - 2, x + 3, y + 4)), (16, 8, 6))
        A.fill(c.img, c.ellipse_mask((x - 4, y - 5, x - 1, y - 2)), (255, 255, 255))
    nose = c.ellipse_mask((92, 106, 108, 120))
    A.fill(c.img, nose, A.darker(SKIN, 0.16))
    A.fill(c.img, A.scale_mask(c.ellipse_mask((95, 108, 101, 113)), 0.5), (255, 220, 190))
    for x in (66, 134):
        A.fill(c.img, A.scale_mask(c.ellipse_mask((x - 10, 114, x + 10, 128)).filter(ImageFilter.GaussianBlur(c.S(3))),
                                   0.5), (230, 110, 90))
    mouth = c.mask()
    ImageDraw.Draw(mouth).chord(c.box((74, 110, 126, 144)), 10, 170, fill=255)
    A.fill(c.img, mouth, (110, 30, 40))
    teeth = c.mask()
    ImageDraw.Draw(teeth).chord(c.box((80, 116, 120, 134)), 10, 170, fill=255)
    A.fill(c.img, ImageChops.multiply(teeth, c.rrect_mask((70, 126, 130, 132), 1)), (255, 250, 240))
    tongue = c.ellipse_mask((90, 134, 110, 146))
    A.fill(c.img, ImageChops.multiply(tongue, mouth), (220, 90, 100))
    A.outline(c.img, mouth, (70, 20, 24), 1)
    return c.result()


def eyelids():
    """Closed eyelids, placed at (pindle_eyes_x, pindle_eyes_y) on the body."""
    ox, oy = P("pindle_eyes_x"), P("pindle_eyes_y")
    w, h = 76, 46
    c = A.Canvas(w, h, 4)
    d = A.BlendDraw(c.img)
    for x, y in EYES:
        x, y = x - ox, y - oy
        lid = c.ellipse_mask((x - EYE_RX - 1.5, y - EYE_RY - 1.5, x + EYE_RX + 1.5, y + EYE_RY + 1.5))
        c.vgrad_fill(lid, A.lighter(SKIN, 0.1), A.darker(SKIN, 0.08), y - EYE_RY, y + EYE_RY)
        A.outline(c.img, lid, (110, 64, 40), 1)
        d.arc(c.box((x - 10, y - 8, x + 10, y + 6)), 20, 160, fill=(60, 30, 20), width=c.S(2))
        for k in (-6, 0, 6):
            d.line(c.box((x + k, y + 5.5, x + k * 1.3, y + 9)), fill=(60, 30, 20), width=c.S(1))
    return c.result()


def make_all():
    group("the guide, Pindle (body 200 x 300; eyelids for blinking)")
    image("pindle", body(), "pindle.png", True)
    image("pindle_eyes", eyelids(), "pindle_eyes.png", True)
