#!/usr/bin/env bash
# Starts the game full screen on a display without a window manager (a bare
# X session, a kiosk), larger than the game's screen, and without a sound
# device: the window covers the whole display from its corner, the main
# menu's picture fills it between black bars above and below, a name typed
# and Enter, then Enter for the music style, make the first profile, and a
# click on Quit where the picture shows it ends the game with exit code 1.
# All the game said on its standard error is that it plays silently.
# Usage: without_window_manager.sh path/to/vintra
set -euo pipefail

game=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"
layout=$(readlink -f "$(dirname "$0")/layout.py")

# The 1024 x 768 screen shows 1.25 times as large: 1280 x 960, between bars
# of 32 rows.
start_bare_display 1280x1024
game_area=1280x960+0+32
to_screen() {
    echo $(($1 * 5 / 4)) $(($2 * 5 / 4 + 32))
}

make_run bare
# OpenAL's ALSA output asked for a sound card that is not there: ALSA and
# OpenAL complain as they would on a machine without one.
printf '[alsa]\ndevice = hw:99\n' >"$work/alsoft.conf"
start_game bare ALSOFT_DRIVERS=alsa "ALSOFT_CONF=$work/alsoft.conf"
wait_for_window 1280x1024
corner=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x "," y}')
[ "$corner" = "0,0" ] || fail "the window stands at $corner, not at the display's corner"

# The whole display, and the game's area of it scaled back to 1024 x 768.
look() {
    import -window root "$work/display.ppm" 2>/dev/null
    convert "$work/display.ppm" -crop "$game_area" +repage -resize '1024x768!' "$work/game.ppm"
}

# The main menu's buttons, dialogs, stars and light bars leave the splash
# picture as it is along the left edge.
shows_main_menu() {
    look && close_to "$(difference "$work/game.ppm" "$data/images/splash.png" "0 48")"
}

# The brightest value of any channel in a part of the display (0 to 1).
brightest() {
    convert "$work/display.ppm" -crop "$1" +repage -format '%[fx:maxima]' info:
}

wait_for "$patience" shows_main_menu || {
    convert "$work/display.ppm" "$work/last.png"
    fail "the main menu's picture does not fill the display (last look: $work/last.png)"
}
for bar in 1280x32+0+0 1280x32+0+992; do
    awk -v v="$(brightest "$bar")" 'BEGIN { exit !(v < 0.05) }' || fail "the bar $bar is not black"
done
echo "the main menu fills the display between black bars"

enter_first_profile "$work/bare/offlineDemo" Ann
echo "first profile made by typing"

read -r x y <<<"$(python3 "$layout" "$data" menu 3)"
read -r x y <<<"$(to_screen "$x" "$y")"
xdotool mousemove "$x" "$y" click 1
expect_exit_code_1 "a click on Quit at ($x, $y) of the display"

silent_notice="Vintra: No sound device was found; the game plays silently."
[ "$(cat "$work/game.err")" = "$silent_notice" ] || fail "standard error held more than the silent-play notice"
echo "standard error: $silent_notice"
