#!/usr/bin/env bash
# Starts the game under a virtual display with a window manager, finds its
# window, takes a screenshot and closes the window as a player would (a close
# request through the window manager): the game must end with exit code 1.
# Then starts it again and stops it with SIGTERM: exit code 1 as well.
# Last, a start without data files must end at once with a clear message.
# Usage: start_and_close.sh path/to/vintra
set -euo pipefail

game=$(readlink -f "$1")
repository=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vintra-e2e-XXXXXX")
pids=()

cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for log in game.out game.err; do
        if [ -s "$work/$log" ]; then
            echo "--- $log" >&2
            cat "$work/$log" >&2
        fi
    done
    exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tries=$1
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# A working folder of its own: the game's files are links into the
# repository's, whatever it writes stays here.
mkdir -p "$work/run" "$work/home"
cp -rs "$repository/data" "$work/run/data"
cp -r "$repository/offlineDemo" "$work/run/offlineDemo"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
pids+=($!)
wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wait_for 100 wmctrl -l || fail "openbox did not start"

start_game() {
    (
        cd "$work/run"
        unset SDL_VIDEODRIVER SDL_RENDER_DRIVER
        export HOME="$work/home" XDG_DATA_HOME="$work/home/share" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
        exec "$game" >"$work/game.out" 2>"$work/game.err"
    ) &
    game_pid=$!
    pids+=("$game_pid")
}

# The id of the window titled Vintra; nothing while there is none (or the
# window manager cannot list its windows yet).
find_window() {
    { wmctrl -l 2>/dev/null || true; } | awk '{
        title = ""
        for (i = 4; i <= NF; i++) title = title (i > 4 ? " " : "") $i
        if (title == "Vintra") { print $1; exit }
    }'
}

wait_for_window() {
    window=""
    for ((i = 0; i < 200; i++)); do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window appeared"
        window=$(find_window)
        [ -n "$window" ] && return 0
        sleep 0.1
    done
    fail "no window titled Vintra"
}

expect_exit_code_1() {
    local status=""
    for ((i = 0; i < 100; i++)); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            set +e
            wait "$game_pid"
            status=$?
            set -e
            break
        fi
        sleep 0.1
    done
    [ -n "$status" ] || fail "the game did not end after $1"
    [ "$status" -eq 1 ] || fail "exit code $status after $1, expected 1"
    echo "$1: exit code 1"
}

start_game
wait_for_window
# The start-up window may go before the game window comes: look again.
sleep 0.5
wait_for_window
import -window "$window" "$work/screen.png" || fail "screenshot failed"
size=$(identify -format '%w %h' "$work/screen.png") || fail "the screenshot is not an image"
read -r width height <<<"$size"
[ "$width" -gt 0 ] && [ "$height" -gt 0 ] || fail "empty screenshot ($size)"
echo "window $window, screenshot ${width}x${height}"
wmctrl -i -c "$window" || fail "close request failed"
expect_exit_code_1 "the close request"

start_game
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
