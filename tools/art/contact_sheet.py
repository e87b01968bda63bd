#!/usr/bin/env python3
"""Builds tools/contact_sheet.png: mock screens composed from the real images
at the positions of the layout properties, then every image with its key.
Album covers are the bundled ones (offlineDemo/covers/static/, painted by
tools/covers/ before this runs); texts are drawn in similar fonts."""

import functools
import random
import xml.etree.ElementTree as ET

from PIL import Image, ImageDraw

import artlib as A
import scenes
from registry import P

IMG = {}


@functools.cache
def asset_files():
    """Image file (under data/images) of every asset key, in list order: the
    asset list written by make_art.py, which runs before this."""
    root = ET.fromstring("<f>" + (A.ROOT / "tools/tables/assets/images.xml").read_text() + "</f>")
    return {e.get("name"): e.get("value").split("\\", 2)[-1].replace("\\", "/") for e in root}


def img(key_or_file):
    """An image by asset key or by file name under data/images."""
    if key_or_file not in IMG:
        f = asset_files().get(key_or_file, key_or_file)
        IMG[key_or_file] = Image.open(A.IMAGES / f.lower()).convert("RGBA")
    return IMG[key_or_file]


def frame(key, n, count=3):
    im = img(key)
    w = im.width // count
    return im.crop((n * w, 0, (n + 1) * w, im.height))


def put(scr, im, x, y, scale=1.0, alpha=1.0):
    if scale != 1.0:
        im = im.resize((max(1, int(im.width * scale)), max(1, int(im.height * scale))), Image.Resampling.LANCZOS)
    if alpha != 1.0:
        im = im.copy()
        im.putalpha(im.getchannel("A").point(lambda v: int(v * alpha)))
    scr.alpha_composite(im, (int(x), int(y)))


def lamp_button(scr, key, look, x, y):
    """A main-menu style button: the lamp, with the caption to its right."""
    lamp = frame("button_mainMenu_LED", look)
    put(scr, lamp, x, y)
    put(scr, frame(key, look), x + lamp.width, y)


def text(scr, x, y, s, size=20, colour=(255, 255, 255), kind="sans", anchor="la", shadow=True):
    f = A.font(kind, size)
    d = A.BlendDraw(scr)
    if anchor == "ra":
        x -= f.getlength(s)
    elif anchor == "ma":
        x -= f.getlength(s) / 2
    if shadow:
        d.text((x - 1, y + 1), s, font=f, fill=(0, 0, 0, 255))
    d.text((x, y), s, font=f, fill=A.rgba(colour))


# ---------------------------------------------------------------- bundled covers
COVERS = A.ROOT / "offlineDemo" / "covers" / "static"


@functools.cache
def cover(genre, n):
    """The n-th bundled cover of a genre folder (or of "rare"), by name."""
    files = sorted((COVERS / genre).glob("*.jpg"))
    return Image.open(files[n % len(files)]).convert("RGBA")


def cover_with_icon(scr, cov, genre, x, y, filled):
    put(scr, cov, x, y)
    if filled:
        ic = img("genreIcon_" + genre)
        put(scr, ic, x + 115 - ic.width / 2, y + 115 - ic.height / 2)


def labelled_record(cov, kind="record"):
    """A falling record: vinyl and the cover's middle through record_mask."""
    rec = img(kind).copy()
    mask = img("record_mask.png").getchannel("A")
    lab = cov.copy()
    lab.putalpha(mask)
    rec.alpha_composite(lab)
    return rec


# ---------------------------------------------------------------- mock screens
def mock_playing():
    scr = img("background").copy()
    genres = ["rock", "jazz", "disco", "reggae", "techno"]
    covers = {(g, i): cover(g, i * 7 + len(g)) for g in genres for i in range(4)}
    # stereo, speakers, turntable on the deck, light bars
    sx, sy = P("stereo_x"), P("stereo_y")
    put(scr, img("stereoBackground"), sx, sy)
    put(scr, img("turntable"), sx + 30, sy + P("stereo_turntable_offsetY"))
    put(scr, frame("turntable_playing", 0, 8), P("turntable_playing_x"), P("turntable_playing_y"), 0.7)
    put(scr, img("speaker"), sx, sy)
    put(scr, img("speaker"), sx + P("stereo_rightSpeaker_offsetX"), sy)
    for i, k in enumerate(["lightBar_yellow", "lightBar_blue", "lightBar_pink", "lightBar_blue", "lightBar_yellow"]):
        if i < 4:
            put(scr, img(k), P("lightBar_x") + i * P("lightBarSpacing_x"), P("lightBar_y"))
    text(scr, sx + P("stereo_multiplier_offsetX"), sy + P("stereo_multiplier_offsetY"), "multiplier: 2x", 11,
         (255, 40, 40))
    # crates
    for n, g in enumerate(["rock", "jazz", "disco", "reggae", "techno"]):
        col, row = divmod(n, P("crate_rows"))
        x = P("crate_x") + col * P("crate_spacing_x")
        y = P("crate_y") + row * P("crate_spacing_y")
        count = [7, 10, 3, 5, 0][n]
        put(scr, img(f"crate_{n % 4}"), x, y)
        put(scr, img(f"crate_records_{count}"), x + P("crate_records_offset_x"), y + P("crate_records_offset_y"))
        put(scr, img(f"crate_front_{n % 4}"), x, y)
        put(scr, img("genreIcon_" + g), x + P("crate_genreIcon_offset_x"), y + P("crate_genreIcon_offset_y"))
        text(scr, x + P("crate_genreIcon_offset_x") + 24, y + P("crate_genreIcon_offset_y") - 60, str(count), 16)
        if count == 10:
            put(scr, img("fullCrateMessage"), x + P("crate_fullMessage_offset_x"), y + P("crate_fullMessage_offset_y"))
    # pool
    rnd = random.Random(5)
    for col in range(3):
        for row in range(5):
            if (col, row) in ((2, 4), (1, 2)):
                continue
            x = P("coverPool_coverLeft") + col * P("coverPool_coverSpacing_horiz")
            y = P("coverPool_coverTop") + row * P("coverPool_coverSpacing_vert")
            if (col, row) == (1, 3):
                put(scr, img("turntable"), x - P("turntableOffset_x"), y - P("turntableOffset_y"))
            elif (col, row) == (2, 1):
                put(scr, img("clock"), x, y)
            elif (col, row) == (0, 4):
                put(scr, img("cleaner"), x, y)
            else:
                g = genres[rnd.randrange(len(genres))]
                put(scr, covers[(g, rnd.randrange(4))], x, y)
    hx = P("coverPool_coverLeft") + P("coverPool_coverSpacing_horiz")
    hy = P("coverPool_coverTop")
    h = img("cover_halo")
    put(scr, h, hx - (h.width - 115) // 2, hy - (h.height - 1 - 115) // 2)
    # boxes, their covers, falling records and a broken pile
    cols = [P("record_col0_x"), P("record_col1_x"), P("record_col2_x")]
    P_ = P("shatterPenaltyDistance")
    shatters = [0, 2, 1]
    box_covers = [("jazz", 1), ("rock", 2), ("disco", 0)]
    for i, x in enumerate(cols):
        by = P("coverBox_y") - shatters[i] * P_
        for k in range(shatters[i]):
            line = P("recordShatter_y") - (k + 1) * P_
            put(scr, img(["brokenRecordsHalf1", "brokenRecordsOne_flip", "brokenRecordsTwo"][k % 3]), x,
                line + P("shatteredRecord_offset_y"))
        put(scr, img("coverBox"), x + P("boxOffset_x"), by)
        g, n = box_covers[i]
        cover_with_icon(scr, covers[(g, n)], g, x + P("boxOffset_x") + P("coverbox_coverOffset_x"),
                        by + P("coverbox_coverOffset_y"), i == 0)
    rec0 = labelled_record(covers[("rock", 2)])
    put(scr, img("record_halo"), cols[1] - 12, 250 - 12)
    put(scr, rec0, cols[1], 250)
    put(scr, labelled_record(covers[("disco", 0)], "goldRecord"), cols[2], 60)
    put(scr, img("goldRecordMessage"), cols[2] + P("goldRecordMessage_offset_x"), 60 + P("goldRecordMessage_offset_y") - 40)
    put(scr, labelled_record(covers[("jazz", 3)], "record_scratched"), cols[0], 380)
    # buttons and score
    put(scr, frame("button_shuffle", 1), P("button_shuffle_x"), P("button_shuffle_y"))
    put(scr, frame("button_pause", 0), P("button_pause_x"), P("button_pause_y"))
    text(scr, P("score_x") + P("score_width"), P("score_y"), "12480", 30,
         (255, 255, 255), "display", "ra")
    return scr


def mock_menu():
    scr = img("splash").copy()
    y = P("mainMenu_y")
    for i, k in enumerate(["button_mainMenu_play", "button_mainMenu_linerNotes", "button_mainMenu_highScores",
                           "button_mainMenu_quit"]):
        lamp_button(scr, k, 1 if i == 0 else 0, P("mainMenu_x"), y)
        y += frame(k, 0).height + 1
    text(scr, P("label_welcome_x"), P("label_welcome_y"), "Welcome back, Robin!", 26, (255, 255, 255), "display")
    put(scr, frame("button_changeProfile", 0), P("button_changeProfile_x"), P("button_changeProfile_y"))
    for i, k in enumerate(["lightBar_yellow", "lightBar_blue", "lightBar_pink", "lightBar_blue", "lightBar_yellow"]):
        if i != 3:
            put(scr, img(k), P("mainMenu_lightBar_x") + i * P("lightBarSpacing_x"), P("mainMenu_lightBar_y"))
    for i in range(1, 7):
        st = img(f"star{i}")
        put(scr, st, P(f"star{i}_x"), P(f"star{i}_y"), alpha=[1, 0.4, 0.8, 1, 0.2, 0.7][i - 1])
    for k, (x, y) in enumerate([(300, 150), (330, 180), (276, 196)]):
        put(scr, img(f"smallStar{k + 1}"), x, y)
    return scr


def mock_profiles():
    scr = mock_menu()
    scr.alpha_composite(Image.new("RGBA", scr.size, (0, 0, 0, 90)))
    bg = img("profilesBackground")
    x0, y0 = (1024 - bg.width) // 2, (768 - bg.height) // 2
    put(scr, bg, x0, y0)
    put(scr, img("title_changeProfile"), x0 + P("title_x"), y0 + P("title_y"))
    lx, ly = x0 + P("profiles_listbox_x"), y0 + P("profiles_listbox_y")
    lb = img("listboxBackground")
    put(scr, lb, lx, ly)
    s = P("listboxSpacing")
    put(scr, img("listboxHighlight"), lx, ly + s * 1)
    for i, name in enumerate(["Alex", "Robin", "Sam", "Jo"]):
        text(scr, lx + 8, ly + i * s - 6 + 8, name, 20, (255, 255, 255), "display", shadow=False)
    put(scr, frame("button_listbox_up", 0), lx + lb.width, ly)
    put(scr, frame("button_listbox_down", 0), lx + lb.width, ly + lb.height - 40)
    for k, key, look in (("new", "button_profiles_new", 0), ("delete", "button_profiles_delete", 0),
                         ("ok", "button_profiles_ok", 1), ("cancel", "button_profiles_cancel", 0)):
        put(scr, frame(key, look), x0 + P(f"profiles_button_{k}_x"), y0 + P(f"profiles_button_{k}_y"))
    return scr


def mock_inventory():
    scr = img("inventoryBackground").copy()
    put(scr, img("collectionProgress"), P("collectionProgress_x"), P("collectionProgress_y"))
    covers = [cover("rare", i * 3) for i in range(5)]
    for a, (row, q) in enumerate(scenes.slot_quads()):
        src = covers[a] if a < 5 else img("rareRecordLocked")
        (x0, y0), (x1, y1), (x2, y2), (x3, y3) = q
        w = int(max(x1, x2) - min(x0, x3)) + 2
        top, bot = int(min(y0, y1)), int(max(y2, y3)) + 1
        m = Image.new("L", (w, bot - top), 0)
        ImageDraw.Draw(m).polygon([(x - min(x0, x3), y - top) for x, y in q], fill=255)
        piece = src.resize((w, bot - top), Image.Resampling.LANCZOS)
        piece.putalpha(m)
        put(scr, piece, min(x0, x3), top)
    put(scr, img("stats_bg"), P("stats_bg_x"), P("stats_bg_y"))
    put(scr, img("findThisRecord"), P("findThisRecord_x"), P("findThisRecord_y"))
    put(scr, cover("rare", 5), P("findThisRecord_x") + P("findThisRecord_coverOffset_x"),
        P("findThisRecord_y") + P("findThisRecord_coverOffset_y"), P("findThisRecord_cover_scale"))
    put(scr, frame("button_checkYourInventory", 0), P("button_inventoryDetails_x"), P("button_inventoryDetails_y"))
    put(scr, frame("button_customizeAlbums", 1), P("button_customizeAlbums_x"), P("button_customizeAlbums_y"))
    put(scr, frame("button_nextLevel", 0), P("button_nextLevel_x"), P("button_nextLevel_y"))
    # the guide speaking
    px, py = P("pindle_x"), P("pindle_y")
    put(scr, img("pindle"), px, py)
    bx, by = px + P("pindle_speech_offset_x"), py + P("pindle_speech_offset_y")
    put(scr, img("bubble.png"), bx, by)
    for i, line in enumerate(["Keep an eye out for this one:", "it's a real collector's piece,", "Robin!"]):
        text(scr, bx + 175, by + 18 + i * 19, line, 15, (0, 0, 0), "display", "ma", shadow=False)
    put(scr, frame("button_pindleOK", 0), bx + P("pindle_buttonOK_offset_x"), by + 150 + P("pindle_buttonOK_offset_y"))
    return scr


def mock_card():
    scr = mock_playing()
    sx, sy = P("stats_bg_x"), P("stats_bg_y")
    put(scr, img("stats_bg"), sx, sy)
    put(scr, img("stats"), sx, sy + P("stats_y"))
    for r, (cap, val) in enumerate((("Records Collected", "14"), ("Special Records", "3"), ("Records Broken", "2"))):
        y = sy + P("scorecard_labels_y") + r * P("scorecard_labels_verticalSpacing")
        text(scr, sx + P("scorecard_labels_x"), y, cap, 17, (255, 255, 255), "regular")
        text(scr, sx + P("scorecard_labelValues_x") + 100, y, val, 17, (255, 255, 255), "bold", "ra")
    rx, ry = sx + P("recordStack_x"), sy + P("recordStack_y")
    bw, col = img("recordStack_bw"), img("recordStack_color")
    put(scr, bw, rx, ry)
    cut = int(bw.width * 0.6)
    put(scr, col.crop((0, 0, cut, col.height)), rx, ry)
    w = bw.width
    text(scr, rx + P("recordStack_labelPercent_x"), ry + P("recordStack_labelPercent_y"), "60%", 18,
         (255, 255, 255), "bold", "ma")
    text(scr, rx + w / 2 + P("recordStack_labelGoal_x"), ry + P("recordStack_labelGoal_y"), "30 of 50 records until",
         16, (255, 255, 255), "regular", "ma")
    text(scr, rx + w / 2 + P("recordStack_labelNextItem_x"), ry + P("recordStack_labelNextItem_y"), "CLOCKS", 18,
         (255, 255, 255), "bold", "ma")
    put(scr, img("clock"), sx + P("nextUnlockItem_x"), sy + P("nextUnlockItem_y"))
    return scr


def mock_pause():
    scr = mock_playing()
    put(scr, img("dim"), 0, 0)
    bx, by = P("inGameMenuBackground_x"), P("inGameMenuBackground_y")
    put(scr, img("optionsBackground"), bx, by)
    put(scr, img("title_options"), bx + P("inGameMenuTitle_offset_x"), by + P("inGameMenuTitle_offset_y"))
    x = bx + P("optionsCheckBoxOffset_x")
    for key, off, checked in (("title_fullscreen", "optionsFullscreenOffset_y", 2),
                              ("title_music", "optionsMusicOffset_y", 2), ("title_sound", "optionsSoundOffset_y", 0)):
        y = by + P(off)
        put(scr, frame("button_mainMenu_LED", checked), x, y)
        put(scr, img(key), x + P("checkboxLabelOffset_x"), y + P("checkboxLabelOffset_y"))
    for off, level in (("optionsMusicVolumeOffset_y", 70), ("optionsSoundVolumeOffset_y", 35)):
        mx, my = bx + P("optionsVolumeOffset_x"), by + P(off)
        put(scr, img("volumeMeter_background"), mx, my)
        lx = mx + P("volumeMeter_ledOffset_x")
        for i in range(20):
            k = "volumeMeter_ledGreen" if i < 12 else ("volumeMeter_ledYellow" if i < 17 else "volumeMeter_ledRed")
            put(scr, img("volumeMeter_ledBlack"), lx, my + P("volumeMeter_ledOffset_y"))
            if 5 * i <= level:
                put(scr, img(k), lx, my + P("volumeMeter_ledOffset_y"))
            lx += img(k).width
    ox = bx + P("optionsButtons_offset_x")
    put(scr, frame("button_ok_short", 1), ox, by + P("optionsButtons_offset_y"))
    put(scr, frame("button_cancel_short", 0), ox + P("optionsButtons_spacing"), by + P("optionsButtons_offset_y"))
    return scr


def mock_intro():
    scr = mock_playing()
    bx, by = P("levelIntroBg_x"), P("levelIntroBg_y")
    put(scr, img("levelIntroBg"), bx, by)
    put(scr, img("genreIcon_reggae_big"), bx + P("bigGenreIcon_x"), by + P("bigGenreIcon_y"))
    x = bx + P("levelIntro_x")
    text(scr, x, by + P("levelIntro_levelNumber_y"), "LEVEL SEVEN", 52, (255, 255, 255), "display")
    text(scr, x, by + P("levelIntro_levelName_y"), "REGGAE", 40, (255, 255, 255), "display")
    text(scr, x, by + P("levelIntro_go_y"), "GO!", 52, (162, 209, 86), "display")
    return scr


def mock_highscores():
    scr = img("highScoresBackground").copy()
    rows = [("Pindle", "100,000"), ("Jorrin", "90,000"), ("Robin", "74,310"), ("Vell", "70,000"),
            ("Idrela", "50,000"), ("Torvin", "30,000")]
    for i, (name, score) in enumerate(rows):
        y = P("highScoreNameLabel_y") + i * P("highScoreNameLabel_spacing_y")
        col = (255, 40, 40) if name == "Robin" else (255, 255, 255)
        text(scr, P("highScorePlaceLabel_x"), y, str(i + 1), 28, col, "display")
        text(scr, P("highScoreNameLabel_x"), y, name, 28, col, "display")
        text(scr, P("highScoreScoreLabel_x") + P("highScoreScoreLabel_width"), y, score, 28, col, "display", "ra")
    right, sy, sp = P("highScoreStats_x") + P("highScoreStats_width"), P("highScoreStats_y"), \
        P("highScoreNameLabel_spacing_y")
    for k, t in enumerate(("YOUR SCORE", "74,310", "YOUR RANK", "hi-fi hero")):
        text(scr, right, sy + (k + 0.5) * sp, t, 26, (255, 255, 255), "display", "ra")
    for key, place in (("button_mainMenu_mainMenu", "button_mainMenu"), ("button_mainMenu_playAgain", "button_playAgain")):
        lamp_button(scr, key, 0, P(place + "_x"), P(place + "_y"))
    return scr


def mock_memory():
    scr = img("bonusBackground").copy()
    for r in range(4):
        for k in range(4):
            x = P("memory_cover_x") + k * P("memory_cover_offset_x")
            y = P("memory_cover_y") + r * P("memory_cover_offset_y")
            if (r, k) in ((1, 2), (3, 0)):
                put(scr, cover("jazz", 11), x, y)
            elif (r, k) == (2, 3):
                continue
            else:
                put(scr, img("coverBack"), x, y)
    put(scr, img("record"), P("memory_timerRecord_x"), P("memory_timerRecord_y") + 240)
    text(scr, P("memory_score_x") + P("score_width"), P("memory_score_y"), "1500", 30, (255, 255, 255),
         "display", "ra")
    text(scr, P("memory_guessesLeft_x") + P("score_width"), P("memory_guessesLeft_y"), "5", 30, (255, 255, 255),
         "display", "ra")
    return scr


def mock_loading_covers():
    scr = mock_menu()
    x, y = P("loadingCovers_x"), P("loadingCovers_y")
    put(scr, img("loadingCoversBg"), x, y)
    put(scr, img("loadingCoversText"), x, y)
    bar = img("loadingCoversBar")
    put(scr, bar.crop((0, 0, int(bar.width * 0.45), bar.height)), x + P("loadingCoversBar_x"), y + P("loadingCoversBar_y"))
    put(scr, img("loading_3"), x + P("loadingProgressOffset_x"), y + P("loadingProgressOffset_y"))
    return scr


def mock_connection_failed():
    """The start-up window after a failed connection test, at its own size
    in the middle of a desktop-coloured screen."""
    scr = Image.new("RGBA", (1024, 768), (40, 44, 52, 255))
    x0, y0 = (1024 - P("internetTest_width")) // 2, (768 - P("internetTest_height")) // 2
    put(scr, img("internetTestBackground"), x0, y0)
    put(scr, img("loadingFromAmazonError"), x0 + P("internetTestFailed_offset_x"),
        y0 + P("internetTestFailed_offset_y"))
    for k, look in (("Retry", 1), ("Quit", 0)):
        x = P(f"amazonButton{k}_x") + P("internetTestFailed_offset_x") + P("internetTestFailedButtons_offset_x")
        y = P(f"amazonButton{k}_y") + P("internetTestFailed_offset_y") + P("internetTestFailedButtons_offset_y")
        put(scr, frame(f"button_error{k}_windowed", look), x0 + x, y0 + y)
    return scr


def mock_loading_to_menu():
    """Half-way through the cross-fade from the loading screen (lit) to the
    main menu: the sign stands in one place on both."""
    return Image.blend(img("loadingBackground_bright"), mock_menu(), 0.5)


def mock_credits():
    scr = img("linerNotesBackground").copy()
    put(scr, img("pindle"), P("linerNotesPindle_x"), P("pindle_y"))
    put(scr, img("linerNotesForeground"), 0, P("linerNotesForeground_y"))
    lamp_button(scr, "button_back", 1, P("button_closeInventoryDetails_x"), P("button_closeInventoryDetails_y"))
    return scr


def mock_details():
    scr = img("inventoryDetailsBackground").copy()
    put(scr, img("inventoryDetailsTitle"), P("inventoryDetailsTitle_x"), P("inventoryDetailsTitle_y"))
    for k in range(8):
        x = P("inventoryDetails_covers_x") + (k % 4) * P("inventoryDetails_covers_spacing_x")
        y = P("inventoryDetails_covers_y") + (k // 4) * P("inventoryDetails_covers_spacing_y")
        if k == 1:
            put(scr, img("cover_halo"), x - 1, y - 1)
        put(scr, cover(A.GENRES[k % 8], 3 * k), x, y)
    text(scr, P("inventoryDetails_profileName_x"), P("inventoryDetails_profileName_y"), "Robin's", 26,
         (255, 255, 255), "bold", shadow=False)
    text(scr, P("inventoryDetails_artistName_x"), P("inventoryDetails_artistName_y"), "The Velvet Orbits", 24,
         (255, 255, 255), "bold", shadow=False)
    text(scr, P("inventoryDetails_albumName_x"), P("inventoryDetails_albumName_y"), "Candy Static", 20,
         (255, 255, 255), "regular", shadow=False)
    put(scr, frame("button_buy", 0), P("inventoryDetails_buttonBuy_x"), P("inventoryDetails_buttonBuy_y"))
    put(scr, frame("button_inventory_next", 1), P("inventoryDetails_buttonNext_x"), P("inventoryDetails_buttonNext_y"))
    put(scr, img("poweredByAmazon"), P("poweredByAmazon_x"), P("poweredByAmazon_y"))
    lamp_button(scr, "button_back", 0, P("button_closeInventoryDetails_x"), P("button_closeInventoryDetails_y"))
    return scr


def callouts():
    """The three callout sides composed at height 170 (as the bubble lays them out)."""
    out = A.blank(3 * 420, 170)
    for i, side in enumerate(("left", "none", "right")):
        top = img(f"callout/callout_top_{side}.png")
        mid = img(f"callout/callout_middle_{'left' if side == 'left' else 'right'}.png")
        bot = img(f"callout/callout_bottom_{'left' if side == 'left' else 'right'}.png")
        x = i * 420
        out.alpha_composite(top, (x, 0))
        midh = 170 - top.height - bot.height
        out.alpha_composite(mid.resize((mid.width, midh)), (x, top.height))
        out.alpha_composite(bot, (x, top.height + midh))
    return out


# ---------------------------------------------------------------- sheet
def grid(entries, cols, cell_w, cell_h):
    rows = (len(entries) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell_w, rows * cell_h), (30, 20, 36, 255))
    d = A.BlendDraw(sheet)
    f = A.font("sans", 10)
    for i, (key, im) in enumerate(entries):
        cx, cy = (i % cols) * cell_w, (i // cols) * cell_h
        checker = Image.new("RGBA", (cell_w - 8, cell_h - 24), (58, 44, 66, 255))
        sheet.alpha_composite(checker, (cx + 4, cy + 4))
        s = min((cell_w - 14) / im.width, (cell_h - 30) / im.height, 1.0)
        t = im.resize((max(1, int(im.width * s)), max(1, int(im.height * s))), Image.Resampling.LANCZOS)
        sheet.alpha_composite(t, (cx + (cell_w - t.width) // 2, cy + 4 + (cell_h - 24 - t.height) // 2))
        label = key if f.getlength(key) < cell_w - 6 else key[: int((cell_w - 6) / 6)] + "..."
        d.text((cx + cell_w / 2 - f.getlength(label) / 2, cy + cell_h - 18), label, font=f, fill=(230, 220, 210))
    return sheet


def main():
    mocks = [mock_playing(), mock_menu(), mock_card(), mock_inventory(), mock_profiles(), mock_pause(),
             mock_intro(), mock_highscores(), mock_memory(), mock_loading_covers(), mock_credits(), mock_details(),
             mock_connection_failed(), mock_loading_to_menu()]
    scale = 0.5
    mw, mh = int(1024 * scale), int(768 * scale)
    gap = 12
    W = 3 * mw + 4 * gap
    rows = -(-len(mocks) // 3)
    top = Image.new("RGBA", (W, rows * mh + (rows + 1) * gap + 40), (22, 14, 28, 255))
    d = A.BlendDraw(top)
    d.text((gap, 8), "VINTRA - art contact sheet (mock screens from the real images at the layout's positions)",
           font=A.font("display", 22), fill=(255, 214, 74))
    for i, m in enumerate(mocks):
        x = gap + (i % 3) * (mw + gap)
        y = 40 + gap + (i // 3) * (mh + gap)
        top.alpha_composite(m.resize((mw, mh), Image.Resampling.LANCZOS), (x, y))
    entries = [(key or f, Image.open(A.IMAGES / f).convert("RGBA")) for f, key in image_files()]
    entries.append(("callout bubbles (composed)", callouts()))
    cols = 12
    g = grid(entries, cols, W // cols, 112)
    sheet = Image.new("RGBA", (W, top.height + g.height + gap), (22, 14, 28, 255))
    sheet.alpha_composite(top)
    sheet.alpha_composite(g, (0, top.height))
    out = sheet.convert("RGB").quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.FLOYDSTEINBERG)
    out.save(A.ROOT / "tools" / "contact_sheet.png", optimize=True)
    print("tools/contact_sheet.png", sheet.size)


def image_files():
    """(file, asset key or None) of every image file: the listed ones in list
    order, then the fixed-path ones by name."""
    by_file = {f: key for key, f in asset_files().items()}
    unlisted = sorted(p.relative_to(A.IMAGES).as_posix() for p in A.IMAGES.rglob("*.png"))
    return list(by_file.items()) + [(f, None) for f in unlisted if f not in by_file]


if __name__ == "__main__":
    main()
