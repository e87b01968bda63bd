"""Checks that the layout properties still agree with the pictures and with
the rules the game's code relies on. Run by make_art.py after drawing; a
broken rule stops the generator with the reason."""

from PIL import Image

import artlib as A
import scenes
from registry import P, listed_images, your_score_extent


def size(key):
    files = {k: f for _, k, f, _ in listed_images() if k}
    w, h = Image.open(A.IMAGES / files[key]).size
    return w, h


def button_size(key):
    w, h = size(key)
    return w // 3, h


def inside(name, box, outer):
    x0, y0, x1, y1 = box
    ox0, oy0, ox1, oy1 = outer
    if not (ox0 <= x0 and oy0 <= y0 and x1 <= ox1 and y1 <= oy1):
        raise SystemExit(f"layout: {name} {box} leaves {outer}")


def apart(name, a, b):
    if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
        raise SystemExit(f"layout: {name} overlap: {a} and {b}")


def check():
    screen = (0, 0, 1024, 768)
    # columns: the drop bonus finds a column's box by box x + 1 == record x
    if P("boxOffset_x") != -1:
        raise SystemExit("layout: boxOffset_x must be -1")
    bw, bh = size("coverBox")
    # a pile piece fills the band a shatter frees under the raised box
    if P("shatteredRecord_offset_y") != P("coverBox_y") + bh - P("recordShatter_y"):
        raise SystemExit("layout: shatteredRecord_offset_y must put the pile right under the raised box")
    inside("box", (P("record_col0_x") - 1, P("coverBox_y"), P("record_col2_x") - 1 + bw, P("coverBox_y") + bh), screen)
    # an item dragged over a box or a crate must not touch the pool's take-back rectangle
    half_item = 121 // 2 + 1
    crate_right = P("crate_x") + (8 // P("crate_rows") - 1) * P("crate_spacing_x") + size("crate_0")[0]
    for name, right in (("boxes", P("record_col2_x") - 1 + bw), ("crates", crate_right)):
        if right + half_item >= P("coverPool_left"):
            raise SystemExit(f"layout: {name} too close to coverPool_left")
    pool = (P("coverPool_coverLeft"), P("coverPool_coverTop"),
            P("coverPool_coverLeft") + 2 * P("coverPool_coverSpacing_horiz") + 115,
            P("coverPool_coverTop") + 4 * P("coverPool_coverSpacing_vert") + 115)
    inside("pool", pool, screen)
    # dialog-like screens are centred by their background; their parts stay inside
    pw, ph = size("profilesBackground")
    panel = (0, 0, pw, ph)
    for k in ("ok", "cancel", "new", "delete"):
        w, h = button_size(f"button_profiles_{k}")
        inside(f"profiles_button_{k}", (P(f"profiles_button_{k}_x"), P(f"profiles_button_{k}_y"),
                                        P(f"profiles_button_{k}_x") + w, P(f"profiles_button_{k}_y") + h), panel)
    if size("dialogBackground") != (pw, ph):
        raise SystemExit("layout: dialogBackground shares the profile screens' offsets and size")
    mw, mh = size("inGameMenuBackground")
    if size("optionsBackground") != (mw, mh):
        raise SystemExit("layout: optionsBackground stands where the pause menu does, at its size")
    mx, my = P("inGameMenuBackground_x"), P("inGameMenuBackground_y")
    menu = (mx, my, mx + mw, my + mh)
    for k in ("Retry", "Quit"):
        w, h = button_size(f"button_error{k}")
        inside(f"amazonButton{k}", (P(f"amazonButton{k}_x"), P(f"amazonButton{k}_y"),
                                    P(f"amazonButton{k}_x") + w, P(f"amazonButton{k}_y") + h), menu)
    iw, ih = P("internetTest_width"), P("internetTest_height")
    ew, eh = size("loadingFromAmazonError")
    panel = (P("internetTestFailed_offset_x"), P("internetTestFailed_offset_y"),
             P("internetTestFailed_offset_x") + ew, P("internetTestFailed_offset_y") + eh)
    inside("windowed error picture", panel, (0, 0, iw, ih))
    if panel[1] < scenes.startup_sign_reach():
        raise SystemExit("layout: the windowed error picture covers the start-up window's sign")
    for k in ("Retry", "Quit"):
        w, h = button_size(f"button_error{k}_windowed")
        x = P(f"amazonButton{k}_x") + P("internetTestFailed_offset_x") + P("internetTestFailedButtons_offset_x")
        y = P(f"amazonButton{k}_y") + P("internetTestFailed_offset_y") + P("internetTestFailedButtons_offset_y")
        inside(f"windowed {k}", (x, y, x + w, y + h), (0, 0, iw, ih))
        apart(f"windowed {k} / error picture", (x, y, x + w, y + h), panel)
    # the score card and the inventory buttons below it
    cw, ch = size("stats_bg")
    card = (P("stats_bg_x"), P("stats_bg_y"), P("stats_bg_x") + cw, P("stats_bg_y") + ch)
    inside("score card", card, screen)
    w, h = button_size("button_nextLevel")
    apart("next level / card", (P("button_nextLevel_x"), P("button_nextLevel_y"),
                                P("button_nextLevel_x") + w, P("button_nextLevel_y") + h), card)
    # main-menu light bars are drawn above everything: keep them off the centred dialogs
    lb = (P("mainMenu_lightBar_x"), P("mainMenu_lightBar_y"),
          P("mainMenu_lightBar_x") + 4 * P("lightBarSpacing_x") + size("lightBar_pink")[0],
          P("mainMenu_lightBar_y") + size("lightBar_pink")[1])
    dialog = ((1024 - pw) // 2, (768 - ph) // 2, (1024 + pw) // 2, (768 + ph) // 2)
    apart("main-menu light bars / profile screens", lb, dialog)
    # high scores: the player's own block (with its card's margin) beside the chart board
    left, right = your_score_extent()
    sy, sp = P("highScoreStats_y"), P("highScoreNameLabel_spacing_y")
    block = (left - 20, sy - 30, right + 20, sy + 4.3 * sp)
    inside("your-score block", block, screen)
    board = (P("highScorePlaceLabel_x") - 44, P("highScoreNameLabel_y") - 50,
             P("highScoreScoreLabel_x") + P("highScoreScoreLabel_width") + 36,
             P("highScoreNameLabel_y") + 6 * sp + 12)
    apart("your-score block / chart board", block, board)
    # the computer gadget: on the screen beside the card, its power button on the picture
    gw, gh = size("computer")
    gadget = (P("miniComputer_x"), P("miniComputer_y"), P("miniComputer_x") + gw, P("miniComputer_y") + gh)
    inside("computer gadget", gadget, screen)
    apart("computer gadget / card", gadget, card)
    w, h = button_size("button_computerPower")
    inside("button_computerPower", (P("button_computerPower_offset_x"), P("button_computerPower_offset_y"),
                                    P("button_computerPower_offset_x") + w, P("button_computerPower_offset_y") + h),
           (0, 0, gw, gh))
