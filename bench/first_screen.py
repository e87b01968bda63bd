#!/usr/bin/env python3
"""The first screen a new player sees, put together from the game's data the
way the game lays it out: the main menu's picture with its change-profile
button, and the name entry over it (its background centred on the screen,
its title, text box and OK and Cancel buttons). What moves or is written in
a font there (the six stars, the light bars, the name entry's caption and the
text box's caret) is painted opaque magenta, which bench/ScreenWatch.cpp
leaves out of the comparison. Writes a binary PPM of 1024 x 768 with
ImageMagick's convert.

Usage: first_screen.py DATA-FOLDER OUT.ppm
"""

import os
import subprocess
import sys

# The data's lists are read as the end-to-end tests read them.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from layout import GameData, png_size

SCREEN_WIDTH = 1024
SCREEN_HEIGHT = 768
LOOKS = 3
IGNORED = "#FF00FF"
# Wide enough for the caption's text in the game's default font.
CAPTION_SIZE = (360, 28)
CARET_SIZE = (24, 40)


def main():
    data, out = sys.argv[1], sys.argv[2]
    game = GameData(data)
    number = game.number
    file_of = game.file_of
    size = png_size

    layers = []
    ignored = []

    def picture(path, x, y, looks=1):
        width, height = size(path)
        crop = f"[{width // looks}x{height}+0+0]" if looks > 1 else ""
        layers.append((path + crop, int(x), int(y)))

    def ignore(x, y, width, height):
        ignored.append((int(x), int(y), int(x + width - 1), int(y + height - 1)))

    picture(file_of("splash"), 0, 0)
    picture(file_of("button_changeProfile"), number("button_changeProfile_x"), number("button_changeProfile_y"),
            LOOKS)

    background = file_of("profilesBackground")
    width, height = size(background)
    x = (SCREEN_WIDTH - width) // 2
    y = (SCREEN_HEIGHT - height) // 2
    picture(background, x, y)
    text_box = os.path.join(data, "images", "controls", "textbox.png")
    picture(text_box, x + number("newProfile_textBox_x"), y + number("newProfile_textBox_y"))
    ignore(x + number("newProfile_textBox_x"), y + number("newProfile_textBox_y"), *CARET_SIZE)
    picture(file_of("button_profiles_ok"), x + number("profiles_button_ok_x"), y + number("profiles_button_ok_y"),
            LOOKS)
    picture(file_of("button_profiles_cancel"), x + number("profiles_button_cancel_x"),
            y + number("profiles_button_cancel_y"), LOOKS)
    picture(file_of("title_newProfile"), x + number("title_x"), y + number("title_y"))
    ignore(x + number("newProfile_label_x"), y + number("newProfile_label_y"), *CAPTION_SIZE)

    for star in range(1, 7):
        key = f"star{star}"
        ignore(number(key + "_x"), number(key + "_y"), *size(file_of(key)))
    bar_width, bar_height = size(file_of("lightBar_yellow"))
    ignore(number("mainMenu_lightBar_x"), number("mainMenu_lightBar_y"),
           4 * number("lightBarSpacing_x") + bar_width, bar_height)

    command = ["convert", "-size", f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}", "xc:black"]
    for path, left, top in layers:
        command += [path, "-geometry", f"{left:+d}{top:+d}", "-composite"]
    command += ["-fill", IGNORED]
    for left, top, right, bottom in ignored:
        command += ["-draw", f"rectangle {left},{top} {right},{bottom}"]
    command += ["-alpha", "off", "-depth", "8", out]
    subprocess.run(command, check=True)


if __name__ == "__main__":
    main()
