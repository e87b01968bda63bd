#!/usr/bin/env python3
"""Where the game draws what a player clicks or looks at, worked out from its
data: the property list's positions and offsets and the sizes of the pictures
the asset list names, the way the game lays them out. Prints "x y", the
middle of the thing (of a button's normal look: its picture holds three looks
side by side), or for a region "WxH+X+Y", as ImageMagick crops.

Usage: layout.py DATA-FOLDER WHAT [ARGUMENTS]
  menu N               main menu button N (0 play, 1 liner notes,
                       2 high scores, 3 quit)
  guide-ok             the guide's OK button where he stands to speak
  pool ROW COLUMN      the item pool's slot
  box N                the box at the foot of column N
  in-game-menu N       in-game menu button N (0 resume, 1 options,
                       2 main menu)
  confirm-yes          the yes of the main-menu confirmation
  options-ok           the options screen's OK
  fullscreen-box       the options screen's full-screen check box
  music-meter LED      the options screen's music volume meter, LED 0-19
  high-scores-main-menu  the high-score screen's main-menu button
Regions:
  name-entry-text      the first letters of a name typed into the name
                       entry, right of where the empty entry's caret blinks
  dialog-title         the title of the profile dialogs (the name entry, the
                       music style)
  options              the options screen
"""

import os
import struct
import sys
import xml.etree.ElementTree as ET

LOOKS = 3
COVER_SIZE = 115
# A text box's text starts this far right of the box, where the caret of an
# empty box stands (4 pixels wide); the picture is not in the asset list.
TEXT_INDENT = 6
CARET_WIDTH = 4
TEXT_BOX = "images/controls/textbox.png"
# How much of a name's start the name-entry-text region takes.
FIRST_LETTERS_WIDTH = 24


def table(path, element):
    return {entry.get("name"): entry.get("value") for entry in ET.parse(path).getroot() if entry.tag == element}


class GameData:
    """The property and asset lists of a data folder."""

    def __init__(self, data):
        self.data = data
        self.properties = table(os.path.join(data, "properties.xml"), "property")
        self.assets = table(os.path.join(data, "assets.xml"), "asset")

    def number(self, key):
        return float(self.properties[key])

    def file_of(self, key):
        relative = self.assets[key].replace("\\", "/")
        return os.path.join(self.data, relative[len("data/"):] if relative.startswith("data/") else relative)


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG picture")
    return struct.unpack(">II", header[16:24])


def main():
    data, what, arguments = sys.argv[1], sys.argv[2], [int(a) for a in sys.argv[3:]]
    game = GameData(data)
    number = game.number

    def size(key):
        return png_size(game.file_of(key))

    def button(key, x, y):
        width, height = size(key)
        return x + width / LOOKS / 2, y + height / 2

    def menu_button(key, x, y):
        # The lamp, whose click is the button's.
        return button("button_mainMenu_LED", x, y)

    menu_left = number("inGameMenuBackground_x")
    menu_top = number("inGameMenuBackground_y")

    # The profile dialogs are centred on the 1024 by 768 screen.
    dialog_width, dialog_height = size("profilesBackground")
    dialog_left = (1024 - dialog_width) // 2
    dialog_top = (768 - dialog_height) // 2

    def region(x, y, width, height):
        print(f"{int(width)}x{int(height)}+{int(x)}+{int(y)}")

    if what == "name-entry-text":
        _, box_height = png_size(os.path.join(data, TEXT_BOX))
        region(dialog_left + number("newProfile_textBox_x") + TEXT_INDENT + CARET_WIDTH + 2,
               dialog_top + number("newProfile_textBox_y"), FIRST_LETTERS_WIDTH, box_height)
        return
    if what == "dialog-title":
        width, height = size("title_newProfile")
        region(dialog_left + number("title_x"), dialog_top + number("title_y"), width, height)
        return
    if what == "options":
        width, height = size("optionsBackground")
        region(menu_left, menu_top, width, height)
        return

    if what == "menu":
        captions = ["button_mainMenu_play", "button_mainMenu_linerNotes", "button_mainMenu_highScores",
                    "button_mainMenu_quit"]
        y = number("mainMenu_y")
        for caption in captions[:arguments[0]]:
            y += size(caption)[1] + 1
        x, y = menu_button(captions[arguments[0]], number("mainMenu_x"), y)
    elif what == "guide-ok":
        x, y = button("button_pindleOK", number("pindle_x") + number("pindle_buttonOK_offset_x"),
                      number("pindle_y") + number("pindle_buttonOK_offset_y"))
    elif what == "pool":
        row, column = arguments
        x = number("coverPool_coverLeft") + column * number("coverPool_coverSpacing_horiz") + COVER_SIZE / 2
        y = number("coverPool_coverTop") + row * number("coverPool_coverSpacing_vert") + COVER_SIZE / 2
    elif what == "box":
        width, height = size("coverBox")
        x = number(f"record_col{arguments[0]}_x") + number("boxOffset_x") + width / 2
        y = number("coverBox_y") + height / 2
    elif what == "in-game-menu":
        keys = ["button_resume", "button_options", "button_mainMenu"]
        x, y = button(keys[arguments[0]], menu_left + number("inGameMenuButtons_offset_x"),
                      menu_top + number("inGameMenuButtons_offset_y")
                      + arguments[0] * number("inGameMenuButtons_spacing"))
    elif what == "confirm-yes":
        x, y = button("button_ok_short", menu_left + number("optionsButtons_offset_x"),
                      menu_top + number("mainMenuConfirmButtons_offset_y"))
    elif what == "options-ok":
        x, y = button("button_ok_short", menu_left + number("optionsButtons_offset_x"),
                      menu_top + number("optionsButtons_offset_y"))
    elif what == "fullscreen-box":
        x, y = button("button_mainMenu_LED", menu_left + number("optionsCheckBoxOffset_x"),
                      menu_top + number("optionsFullscreenOffset_y"))
    elif what == "music-meter":
        led_width, led_height = size("volumeMeter_ledGreen")
        x = menu_left + number("optionsVolumeOffset_x") + number("volumeMeter_ledOffset_x") \
            + arguments[0] * led_width + led_width / 2
        y = menu_top + number("optionsMusicVolumeOffset_y") + number("volumeMeter_ledOffset_y") + led_height / 2
    elif what == "high-scores-main-menu":
        x, y = menu_button("button_mainMenu_mainMenu", number("button_mainMenu_x"), number("button_mainMenu_y"))
    else:
        sys.exit(f"unknown place: {what}")
    print(int(x), int(y))


if __name__ == "__main__":
    main()
