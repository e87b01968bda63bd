#!/usr/bin/env bash
# Follows the game's start-up under a virtual display the size of the game's
# screen (1024 x 768), with a window manager, until the main menu shows:
#  1. the shipped data as it is (the connection test and the wipe are
#     switched off there): the main menu's picture fills the screen;
#  2. a copy of the data with the connection test and the wipe switched on,
#     logging on and the web service's address pointing at a small local
#     web server: the test window asks the server, the loading screen wipes
#     the lit sign in, the main menu follows, the log holds the steps;
#  3. the same with the server failing first: the failure screen shows,
#     Retry (clicked as a player would) tries again and the game goes on;
#  4. the failure screen's Quit ends the game.
# Closing the window and Quit both end the game with exit code 1.
# Screenshots go to $VINTRA_E2E_SHOTS when set (kept), else to a temporary
# folder.
# Usage: start_up.sh path/to/vintra [data-folder]
set -euo pipefail

game=$(readlink -f "$1")
repository=$(cd "$(dirname "$0")/../.." && pwd)
data=$(readlink -f "${2:-$repository/data}")
work=$(mktemp -d "${TMPDIR:-/tmp}/vintra-e2e-XXXXXX")
shots=${VINTRA_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
shots=$(readlink -f "$shots")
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
    for log in game.out game.err server.err; do
        if [ -s "$work/$log" ]; then
            echo "--- $log" >&2
            tail -n 40 "$work/$log" >&2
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

property() {
    python3 - "$data/properties.xml" "$1" <<'EOF'
import sys
import xml.etree.ElementTree as ET
for entry in ET.parse(sys.argv[1]).getroot():
    if entry.get("name") == sys.argv[2]:
        print(entry.get("value"))
EOF
}

# A working folder for one run: the game's files are links into the data,
# except properties.xml when properties are given (NAME=VALUE), which is a
# copy with those values.
make_run() {
    local run=$work/$1
    shift
    mkdir -p "$run"
    cp -rs "$data" "$run/data"
    cp -r "$repository/offlineDemo" "$run/offlineDemo"
    if [ $# -gt 0 ]; then
        rm "$run/data/properties.xml"
        python3 - "$data/properties.xml" "$run/data/properties.xml" "$@" <<'EOF'
import sys
import xml.etree.ElementTree as ET
source, target, *pairs = sys.argv[1:]
overrides = dict(pair.split("=", 1) for pair in pairs)
tree = ET.parse(source)
root = tree.getroot()
for entry in root:
    if entry.get("name") in overrides:
        entry.set("value", overrides.pop(entry.get("name")))
for name, value in overrides.items():
    ET.SubElement(root, "property", name=name, value=value)
tree.write(target, encoding="ISO-8859-1", xml_declaration=True)
EOF
    fi
}

# Each run has a save folder of its own, which exists (so that the log has
# somewhere to go from its first line).
start_game() {
    local run=$work/$1
    mkdir -p "$run/share/Vintra"
    (
        cd "$run"
        unset SDL_VIDEODRIVER SDL_RENDER_DRIVER
        export HOME="$work/home" XDG_DATA_HOME="$run/share" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
        exec "$game" >"$work/game.out" 2>"$work/game.err"
    ) &
    game_pid=$!
    pids+=("$game_pid")
}

# The id of the window titled Vintra; nothing while there is none.
find_window() {
    { wmctrl -l 2>/dev/null || true; } | awk '{
        title = ""
        for (i = 4; i <= NF; i++) title = title (i > 4 ? " " : "") $i
        if (title == "Vintra") { print $1; exit }
    }'
}

# Waits for a window titled Vintra of the given size.
wait_for_window() {
    local width=$1 height=$2
    window=""
    for ((i = 0; i < 200; i++)); do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before a ${width}x${height} window appeared"
        window=$(find_window)
        if [ -n "$window" ] && [ "$(xdotool getwindowgeometry "$window" 2>/dev/null | awk '/Geometry/ {print $2}')" = "${width}x${height}" ]; then
            return 0
        fi
        sleep 0.1
    done
    fail "no ${width}x${height} window titled Vintra"
}

expect_exit_code_1() {
    local status=""
    for ((i = 0; i < 300; i++)); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            set +e
            wait "$game_pid"
            status=$?
            set -e
            break
        fi
        sleep 0.1
    done
    if [ -z "$status" ]; then
        echo "the game's threads, still running:" >&2
        for task in /proc/"$game_pid"/task/*; do
            echo "  $(grep State "$task/status" 2>/dev/null) in $(cat "$task/wchan" 2>/dev/null)" >&2
        done
        fail "the game did not end after $1"
    fi
    [ "$status" -eq 1 ] || fail "exit code $status after $1, expected 1"
    echo "$1: exit code 1"
}

# The normalised root-mean-square difference of two images (0 = equal),
# optionally of one column band ("x width") of both.
difference() {
    local a=$1 b=$2 band=${3:-}
    if [ -n "$band" ]; then
        read -r x width <<<"$band"
        a="$a[${width}x768+${x}+0]"
        b="$b[${width}x768+${x}+0]"
    fi
    compare -metric RMSE "$a" "$b" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}

close_to() {
    awk -v d="$1" 'BEGIN { exit !(d != "" && d < 0.04) }'
}

far_apart() {
    awk -v d="$1" 'BEGIN { exit !(d != "" && d > 0.1) }'
}

# A screenshot of the whole screen, uncompressed (quick to take while the
# game draws); keep turns it into a PNG to look at.
screenshot() {
    import -window root "$work/$1.ppm" 2>/dev/null
}

keep() {
    convert "$work/$1.ppm" "$shots/$1.png"
}

# Takes screenshots until one is close to the image.
wait_for_picture() {
    local name=$1 picture=$2
    for ((i = 0; i < 100; i++)); do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $name"
        screenshot "$name"
        if close_to "$(difference "$work/$name.ppm" "$picture")"; then
            keep "$name"
            return 0
        fi
        sleep 0.2
    done
    keep "$name"
    fail "the screen never showed $name (last: $shots/$name.png)"
}

# Takes screenshots until one shows the wipe under way: the left of the
# sign lit, its right still dark (the two pictures differ there).
wait_for_wipe() {
    local lit=$data/images/loadingbackground_bright.png dark=$data/images/loadingbackground.png
    local left="200 100" right="700 100"
    far_apart "$(difference "$lit" "$dark" "$left")" && far_apart "$(difference "$lit" "$dark" "$right")" \
        || fail "the lit and the dark loading pictures look alike where the wipe is looked for"
    for ((i = 0; i < 400; i++)); do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for the wipe"
        screenshot wipe
        if close_to "$(difference "$work/wipe.ppm" "$lit" "$left")" \
            && close_to "$(difference "$work/wipe.ppm" "$dark" "$right")"; then
            keep wipe
            return 0
        fi
    done
    keep wipe
    fail "no screenshot showed the wipe under way (last: $shots/wipe.png)"
}

# The debug log of a run: in the save folder, which is offlineDemo/ in the
# working folder while cheat_offlineDemo is on.
log_file() {
    local run=$work/$1
    if [ -s "$run/offlineDemo/log.txt" ]; then
        echo "$run/offlineDemo/log.txt"
    else
        echo "$run/share/Vintra/log.txt"
    fi
}

log_has_in_order() {
    python3 - "$1" "${@:2}" <<'EOF'
import sys
lines = [line.split(": ", 1)[-1].rstrip("\n") for line in open(sys.argv[1], encoding="latin-1")]
at = 0
for wanted in sys.argv[2:]:
    try:
        at = lines.index(wanted, at) + 1
    except ValueError:
        print(f'"{wanted}" is missing or out of order', file=sys.stderr)
        sys.exit(1)
EOF
}

# The requests the web server has answered so far.
requests() {
    grep -a -c 'GET /onca/soap?Service=AWSECommerceService HTTP' "$work/server.err" || true
}

# Clicks the middle of a button's normal look (the left third of its
# picture) on the failure screen, from the layout properties.
click_failure_button() {
    local button=$1 file=$2
    read -r x y <<<"$(python3 - "$data/properties.xml" "$button" "$data/images/$file" <<'EOF'
import struct
import sys
import xml.etree.ElementTree as ET
values = {e.get("name"): e.get("value") for e in ET.parse(sys.argv[1]).getroot()}
number = lambda key: float(values[key])
with open(sys.argv[3], "rb") as png:
    width, height = struct.unpack(">II", png.read(24)[16:24])
x = number(sys.argv[2] + "_x") + number("internetTestFailed_offset_x") + number("internetTestFailedButtons_offset_x")
y = number(sys.argv[2] + "_y") + number("internetTestFailed_offset_y") + number("internetTestFailedButtons_offset_y")
print(int(x + width / 6), int(y + height / 2))
EOF
)"
    xdotool mousemove --window "$window" "$x" "$y"
    sleep 0.2
    xdotool click 1
}

test_width=$(property internetTest_width)
test_height=$(property internetTest_height)

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
pids+=($!)
wait_for 300 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wait_for 300 wmctrl -l || fail "openbox did not start"

# The web service: answers /onca/soap once the file is there, 404 before.
mkdir -p "$work/www/onca"
(cd "$work/www" && exec python3 -u -m http.server 0 --bind 127.0.0.1 >"$work/server.out" 2>"$work/server.err") &
pids+=($!)
wait_for 100 grep -q 'port' "$work/server.out" || fail "the web server did not start"
endpoint="127.0.0.1:$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/server.out" | head -n 1)"
answer_ok() { echo ok >"$work/www/onca/soap"; }
answer_not_found() { rm -f "$work/www/onca/soap"; }

splash=$data/images/splash.png

echo "== the shipped data"
make_run shipped
start_game shipped
wait_for_window 1024 768
wait_for_picture menu-shipped "$splash"
echo "main menu shown: $shots/menu-shipped.png"
wmctrl -i -c "$window" || fail "close request failed"
expect_exit_code_1 "closing the main menu"

echo "== connection test, wipe, main menu"
make_run wipe cheat_skipFauxIntro=0 enable_logging=1 "aws_endpoint=$endpoint"
answer_ok
start_game wipe
wait_for_window "$test_width" "$test_height"
import -window "$window" "$shots/connection-test.png" || fail "screenshot failed"
wait_for_window 1024 768
wait_for_wipe
echo "wipe under way: $shots/wipe.png"
wait_for_picture menu-after-wipe "$splash"
echo "main menu shown: $shots/menu-after-wipe.png"
[ "$(requests)" -eq 1 ] || fail "expected one request to the web service, saw $(requests)"
log_has_in_order "$(log_file wipe)" \
    "Constructing Application" "Constructing Engine" "Making Window" "Adding Sprite internetTestBackground" \
    "Adding Sprite internetTest" "Testing SOAP." "Finished Testing SOAP." "Starting main game loop" \
    "Making Window" "Adding Sprite loadingBackground" "Adding Sprite blackground" \
    "Adding Sprite loadingBackground_bright" \
    || fail "the log's steps (log.txt above)"
echo "log: the connection test, then the game window and the loading screen"
wmctrl -i -c "$window" || fail "close request failed"
expect_exit_code_1 "closing the main menu"

echo "== a failed connection test, then Retry"
make_run retry cheat_skipFauxIntro=0 enable_logging=1 "aws_endpoint=$endpoint"
answer_not_found
before=$(requests)
start_game retry
wait_for_window "$test_width" "$test_height"
connection_failed() {
    grep -q "Connection test failed: The web service answered with HTTP status 404." "$(log_file retry)"
}
wait_for 100 connection_failed || fail "no failed connection test in the log"
sleep 0.5
import -window "$window" "$shots/connection-failed.png" || fail "screenshot failed"
echo "failure screen: $shots/connection-failed.png"
answer_ok
click_failure_button amazonButtonRetry button_errorretry_windowed.png
wait_for_window 1024 768
[ "$(($(requests) - before))" -eq 2 ] || fail "expected two requests to the web service, saw $(($(requests) - before))"
wait_for_picture menu-after-retry "$splash"
echo "Retry: tested again, main menu shown: $shots/menu-after-retry.png"
wmctrl -i -c "$window" || fail "close request failed"
expect_exit_code_1 "closing the main menu"

echo "== a failed connection test, then Quit"
make_run quit cheat_skipFauxIntro=0 "aws_endpoint=$endpoint"
answer_not_found
start_game quit
wait_for_window "$test_width" "$test_height"
sleep 1
click_failure_button amazonButtonQuit button_errorquit_windowed.png
expect_exit_code_1 "Quit on the failure screen"
