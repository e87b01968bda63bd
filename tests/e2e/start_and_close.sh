#!/usr/bin/env bash
# Starts the game under a virtual display with a window manager, finds its
# window, takes a screenshot and closes the window as a player would (a close
# request through the window manager): the game must end with exit code 1.
# Then starts it again and stops it with SIGTERM: exit code 1 as well.
# Last, a start without data files must end at once with a clear message.
# Usage: start_and_close.sh path/to/vintra
set -euo pipefail

game=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"

start_display 1280x1024
make_run run

start_game run
wait_for_window
# The start-up window may go before the game window comes: look again.
sleep 0.5
wait_for_window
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
