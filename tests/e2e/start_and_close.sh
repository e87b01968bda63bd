#!/usr/bin/env bash
# Starts the game under a virtual display with a window manager, finds its
# window, takes a screenshot and closes the window as a player would (a close
# request through the window manager): the game must end with exit code 1.
# Then starts it again and stops it with SIGTERM: exit code 1 as well.
# Last, a start without data files, one with a number of the data beyond
# what the game can play, and one without a display (and no video driver
# asked for), must each end at once with a clear message.
# Usage: start_and_close.sh path/to/vintra
set -euo pipefail

game=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"

start_display 1280x1024
make_run run

start_game run
# The full-screen game window, not the start-up window before it.
wait_for_window 1280x1024
import -window "$window" "$work/screen.png" || fail "screenshot failed"
size=$(identify -format '%w %h' "$work/screen.png") || fail "the screenshot is not an image"
read -r width height <<<"$size"
[ "$width" -gt 0 ] && [ "$height" -gt 0 ] || fail "empty screenshot ($size)"
echo "window $window, screenshot ${width}x${height}"
close_window
expect_exit_code_1 "the close request"

start_game run
wait_for_window
kill -TERM "$game_pid"
expect_exit_code_1 "SIGTERM"

mkdir -p "$work/empty"
set +e
(cd "$work/empty" && SDL_VIDEODRIVER=dummy timeout 20 "$game" >"$work/game.out" 2>"$work/game.err")
status=$?
set -e
[ "$status" -eq 1 ] || fail "exit code $status without data, expected 1"
grep -q "Unable to load properties XML file." "$work/game.err" || fail "no clear message without data"
echo "without data: exit code 1 and the message on standard error"

make_run damaged recordStartSpeed=200
set +e
(cd "$work/damaged" && SDL_VIDEODRIVER=dummy HOME="$work/home" XDG_DATA_HOME="$work/damaged/share" \
    ALSOFT_DRIVERS=null timeout 20 "$game" >"$work/game.out" 2>"$work/game.err")
status=$?
set -e
[ "$status" -eq 1 ] || fail "exit code $status with a damaged number, expected 1"
grep -qF 'Unable to load property: recordStartSpeed ("200" is not a number from 0.05 to 10)' "$work/game.err" \
    || fail "no message naming the damaged number"
echo "a damaged number: exit code 1 and the message naming it on standard error"

set +e
(cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$work/home" \
    XDG_DATA_HOME="$work/run/share" ALSOFT_DRIVERS=null timeout 20 "$game" >"$work/game.out" 2>"$work/game.err")
status=$?
set -e
[ "$status" -eq 1 ] || fail "exit code $status without a display, expected 1"
grep -q "No display to show the game on" "$work/game.err" || fail "no clear message without a display"
echo "without a display: exit code 1 and the message on standard error"
