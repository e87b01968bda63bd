#!/usr/bin/env bash
# Plays the real game as a player would, under a virtual display the size of
# the game's screen with a window manager, on the shipped data (with the
# debug log on, which tells when the screens come):
#  the main menu asks a name, typed, then Enter, and Enter for the music
#  style; Play; the guide's first pages read; one cover dragged into its box,
#  as the guide asks, and the records fall; Esc opens the in-game menu;
#  options: the music volume meter moved, full screen switched off, OK (the
#  window turns windowed); resume; Esc again; the main menu,
#  confirmed; the high scores; back to the main menu and Quit.
# Then: exit code 1, the profile in profiles.sav, the window mode and the
# music volume in the profile's inventory file, and no highscores.sav (a
# look at the table enters nothing of the kept game). Every click's
# position comes from the data (layout.py).
# A screenshot of each screen goes to $VINTRA_E2E_SHOTS when set (kept),
# else to a temporary folder.
# Usage: play_through.sh path/to/vintra [data-folder]
set -euo pipefail

game=$(readlink -f "$1")
data=${2:-}
source "$(dirname "$0")/lib.sh"
layout=$(readlink -f "$(dirname "$0")/layout.py")
shots=${VINTRA_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
shots=$(readlink -f "$shots")
player=Ann
# The level of the music volume meter's LED 8.
music_volume=40

point() {
    python3 "$layout" "$data" "$@"
}

# A click at a place of the layout, in the game window's coordinates.
click() {
    local x y
    read -r x y <<<"$(point "$@")"
    click_at "$x" "$y"
}

click_at() {
    xdotool mousemove --window "$window" "$1" "$2"
    xdotool click 1
    settle run
}

# Presses at one place, moves in steps to another and lets go there. The
# game takes a press where the mouse is at the end of its pass: each step
# waits until the game has taken it, however slowly the game runs.
drag() {
    local from_x from_y to_x to_y
    read -r from_x from_y <<<"$(point "${@:1:3}")"
    read -r to_x to_y <<<"$(point "${@:4}")"
    xdotool mousemove --window "$window" "$from_x" "$from_y"
    settle run
    xdotool mousedown 1
    settle run
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --window "$window" $((from_x + (to_x - from_x) * step / 8)) \
            $((from_y + (to_y - from_y) * step / 8))
        settle run
    done
    xdotool mouseup 1
    settle run
}

# The game window as the player sees it, and kept as a PNG.
shot() {
    import -window "$window" "$work/$1.ppm" 2>/dev/null
}

keep() {
    convert "$work/$1.ppm" "$shots/$1.png"
    echo "$2: $shots/$1.png"
}

log() {
    log_file run
}

log_count() {
    grep -a -c -- "$1" "$(log)" 2>/dev/null || true
}

logged() {
    [ "$(log_count "$1")" -gt 0 ]
}

# Waits for the log line.
wait_for_log() {
    wait_for "$patience" logged "$1" || fail "the log never said \"$1\" ($2)"
}

# Moving records write one trace line a tick: holds once they have moved
# for a while since the count given.
records_moved_since() {
    [ "$(log_count "Moving Records")" -gt $(($1 + 20)) ]
}

# Holds when the records stood still over ten idle passes (while the game
# runs they move in every pass).
records_stopped() {
    local moved
    moved=$(log_count "Moving Records")
    settle run 10
    [ "$(log_count "Moving Records")" -eq "$moved" ]
}

# Takes screenshots until the band ("x width") looks like the picture.
wait_for_picture() {
    local name=$1 picture=$2 band=$3 started=$SECONDS
    while in_time "$started"; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $name"
        shot "$name"
        close_to "$(difference "$work/$name.ppm" "$picture" "$band")" && return 0
        sleep 0.2
    done
    keep "$name" "last look"
    fail "the screen never showed $name"
}

# The normalised root-mean-square difference of two screenshots (0 = equal)
# over a region of the window ("WxH+X+Y").
region_difference() {
    compare -metric RMSE "$1[$3]" "$2[$3]" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}

differs() {
    awk -v d="$(region_difference "$@")" 'BEGIN { exit !(d != "" && d > 0.002) }'
}

# Takes screenshots until the region of the window (a place of the layout)
# differs from the earlier shot's and stays so over two shots in a row: what
# the step draws there, not a star that twinkles or bursts across it. The
# region holds nothing else that moves.
wait_for_change() {
    local name=$1 earlier=$2 what=$3 region started=$SECONDS previous=""
    region=$(point "$4")
    while in_time "$started"; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $what"
        shot "$name"
        if differs "$work/$name.ppm" "$work/$earlier.ppm" "$region"; then
            [ -n "$previous" ] && ! differs "$work/$name.ppm" "$previous" "$region" && return 0
            previous=$work/$name-before.ppm
            cp "$work/$name.ppm" "$previous"
        else
            previous=""
        fi
        sleep 0.2
    done
    keep "$name" "the last look"
    fail "$what never showed after $earlier"
}

# Where the guide's OK button shows in the window over the playing screen,
# "x y", or nothing: its column is fixed by the data of his place there, its
# height by the length of his text, so the middle of its normal look
# (without the rounded corners) is looked for along that column.
guide_ok() {
    local ok_width ok_height column
    read -r ok_width ok_height <<<"$(identify -format '%w %h' "$data/images/button_pindleok.png")"
    ok_width=$((ok_width / 3))
    column=$(($(property pindle_left_x) + $(property pindle_left_speech_offset_x) \
        + $(property pindle_left_buttonOK_offset_x)))
    convert "$data/images/button_pindleok.png" \
        -crop "$((ok_width * 2 / 3))x$((ok_height / 2))+$((ok_width / 6))+$((ok_height / 4))" +repage "$work/ok.ppm"
    shot guide
    convert "$work/guide.ppm" -crop "${ok_width}x768+${column}+0" +repage "$work/column.ppm"
    compare -metric RMSE -subimage-search "$work/column.ppm" "$work/ok.ppm" null: 2>&1 \
        | awk -v column="$column" -v w="$ok_width" -v h="$ok_height" '$3 == "@" {
            gsub(/[()]/, "", $2); split($4, at, ",")
            if ($2 + 0 < 0.05) print column + int(w / 2), at[2] - int(h / 4) + int(h / 2)
        }' || true
}

# Reads the guide's pages (his OK button, whenever it shows) until the
# command after the description holds.
read_guide_until() {
    local what=$1 ok started=$SECONDS
    shift
    while in_time "$started" 120; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while the guide spoke"
        "$@" && return 0
        ok=$(guide_ok)
        if [ -n "$ok" ]; then
            click_at $ok
            # Off the button, so that the next page's shows its normal look.
            xdotool mousemove --window "$window" 512 20
        fi
        sleep 0.3
    done
    keep guide "the last look"
    fail "$what never came"
}

# The fields of the profile's inventory file: muted music and sounds, the
# music and sound volumes, windowed (the order the file keeps them in).
inventory_settings() {
    python3 - "$saves/${player}_inventory.sav" <<'EOF'
import sys
fields = open(sys.argv[1], encoding="latin-1").read().split()
# The archive header (length and signature, library version), then the
# inventory's class header (tracking, version).
print(" ".join(fields[5:10]))
EOF
}

settings_saved() {
    read -r _ _ music _ windowed <<<"$(inventory_settings)"
    [ "$music" = "$music_volume" ] && [ "$windowed" = 1 ]
}

is_fullscreen() {
    xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN
}

is_windowed() {
    ! is_fullscreen
}

splash=$data/images/splash.png
# The main menu's buttons, dialogs, stars and light bars leave the splash
# picture as it is along the left edge.
splash_edge="0 48"

start_display 1024x768
make_run run enable_logging=1
saves=$work/run/offlineDemo
start_game run
wait_for_window 1024x768

echo "== a new player"
wait_for_picture 01-name-entry "$splash" "$splash_edge"
keep 01-name-entry "the main menu asks a name"
xdotool type --window "$window" "$player"
wait_for_change 02-name-typed 01-name-entry "the name in the name entry" name-entry-text
keep 02-name-typed "the name typed"
xdotool key --window "$window" Return
wait_for "$patience" saved_with "$saves/profiles.sav" "$player" || fail "typing a name made no profile"
wait_for_log "Adding Sprite title_pickAStyle" "the music style"
wait_for_change 03-music-style 02-name-typed "the music style's title" dialog-title
keep 03-music-style "the music style asked"
xdotool key --window "$window" Return
wait_for "$patience" saved_with "$saves/${player}_inventory.sav" "i love it all!" || fail "Enter stored no music style"
wait_for_change 04-main-menu 03-music-style "the main menu behind the closed dialog" dialog-title
keep 04-main-menu "the main menu with the new profile"

echo "== Play"
click menu 0
wait_for_log "Adding Sprite genreIcon_.*_big" "the level's intro"
shot 05-level-intro
keep 05-level-intro "the level's intro"
read_guide_until "the first records" logged "Moving Records"
shot 06-drag-a-cover
keep 06-drag-a-cover "the guide asks for a cover in the box"
wait_for "$patience" records_stopped || fail "the records did not wait for the cover"
moved=$(log_count "Moving Records")
# The fourth cover dealt is the one the guide asks for: it lies in the first
# column of the pool, fourth row, and its record falls in the third column.
drag pool 3 0 box 2
read_guide_until "records falling after the cover was put in its box" records_moved_since "$moved"
shot 07-records-falling
keep 07-records-falling "a cover in its box, the records falling"

echo "== the in-game menu and the options"
xdotool key --window "$window" Escape
wait_for_log "Adding Sprite inGameMenuBackground" "the in-game menu"
wait_for "$patience" records_stopped || fail "the game did not pause under the in-game menu"
shot 08-in-game-menu
keep 08-in-game-menu "the in-game menu over the paused game"
click in-game-menu 1
wait_for_log "Adding Sprite optionsBackground" "the options"
shot 09-options
keep 09-options "the options"
click music-meter 8
click fullscreen-box
wait_for_change 10-options-changed 09-options "the options changed" options
keep 10-options-changed "the music volume moved, full screen off"
click options-ok
wait_for "$patience" is_windowed || fail "the window stayed full screen"
wait_for_window
wait_for "$patience" settings_saved || fail "the inventory file holds music volume, window mode: $(inventory_settings)"
echo "kept: music volume $music_volume, windowed"

echo "== resume, then the main menu"
moved=$(log_count "Moving Records")
click in-game-menu 0
wait_for "$patience" records_moved_since "$moved" || fail "the game did not resume"
shot 11-resumed
keep 11-resumed "the game again, in a window"
xdotool key --window "$window" Escape
wait_for "$patience" records_stopped || fail "Esc did not pause the game"
click in-game-menu 2
wait_for_log "Adding Sprite title_confirm" "the main menu's confirmation"
shot 12-confirm
keep 12-confirm "leave the game?"
click confirm-yes
wait_for_picture 13-main-menu-again "$splash" "$splash_edge"
keep 13-main-menu-again "back at the main menu"

echo "== high scores, quit"
click menu 2
wait_for_log "Adding Sprite highScoresBackground" "the high scores"
shot 14-high-scores
keep 14-high-scores "the high scores"
click high-scores-main-menu
wait_for_picture 15-main-menu-last "$splash" "$splash_edge"
click menu 3
expect_exit_code_1 "Quit on the main menu"

echo "== the saved files"
saved_with "$saves/profiles.sav" "$player" || fail "profiles.sav lost $player"
[ ! -e "$saves/highscores.sav" ] || fail "a look at the table wrote highscores.sav: $(cat "$saves/highscores.sav")"
read -r _ _ music _ windowed <<<"$(inventory_settings)"
[ "$music" = "$music_volume" ] && [ "$windowed" = 1 ] || fail "the inventory file lost the options"
echo "profiles.sav and ${player}_inventory.sav hold what was played, no table was written"
