#!/usr/bin/env bash
# Follows the game's start-up under a virtual display the size of the game's
# screen (1024 x 768), with a window manager, until the main menu shows:
#  1. the shipped data as it is (the connection test and the wipe are
#     switched off there): the main menu's picture fills the screen, with
#     the name entry of a first start over it; a name typed and Enter, then
#     Enter for the music style, make the first profile;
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
data=${2:-}
source "$(dirname "$0")/lib.sh"
shots=${VINTRA_E2E_SHOTS:-$work/shots}
mkdir -p "$shots"
shots=$(readlink -f "$shots")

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

# Takes screenshots until one is close to the image, in the column band
# given or else as a whole.
wait_for_picture() {
    local name=$1 picture=$2 band=${3:-} started=$SECONDS
    while in_time "$started"; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $name"
        screenshot "$name"
        if close_to "$(difference "$work/$name.ppm" "$picture" "$band")"; then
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
    local started=$SECONDS
    while in_time "$started"; do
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
    grep -a -c 'POST /onca/soap?Service=AWSECommerceService HTTP' "$work/server.err" || true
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
    xdotool click 1
}

test_width=$(property internetTest_width)
test_height=$(property internetTest_height)

start_display 1024x768

# The web service: answers the SOAP requests to /onca/soap with the file
# there once it exists (an empty album list), 404 before.
mkdir -p "$work/www/onca"
(
    cd "$work/www"
    exec python3 -u - >"$work/server.out" 2>"$work/server.err" <<'PYTHON'
import http.server

class Handler(http.server.SimpleHTTPRequestHandler):
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.do_GET()

server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(f"Serving HTTP on 127.0.0.1 port {server.server_port}")
server.serve_forever()
PYTHON
) &
pids+=($!)
wait_for "$patience" grep -q 'port' "$work/server.out" || fail "the web server did not start"
endpoint="127.0.0.1:$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/server.out" | head -n 1)"
answer_ok() {
    cat >"$work/www/onca/soap" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body><ListLookupResponse>
<OperationRequest/><Lists><List><ListId>rare</ListId></List></Lists></ListLookupResponse></soap:Body></soap:Envelope>
XML
}
answer_not_found() { rm -f "$work/www/onca/soap"; }

splash=$data/images/splash.png
# The main menu's buttons, dialogs, stars and light bars leave the splash
# picture as it is along the left edge.
splash_edge="0 48"

echo "== the shipped data"
make_run shipped
start_game shipped
wait_for_window 1024x768
wait_for_picture menu-shipped "$splash" "$splash_edge"
echo "main menu shown: $shots/menu-shipped.png"
enter_first_profile "$work/shipped/offlineDemo" Ann
screenshot menu-first-profile
keep menu-first-profile
echo "first profile made by typing: $shots/menu-first-profile.png"
close_window
expect_exit_code_1 "closing the main menu"

echo "== connection test, wipe, main menu"
make_run wipe cheat_skipFauxIntro=0 enable_logging=1 "aws_endpoint=$endpoint"
answer_ok
start_game wipe
wait_for_window "${test_width}x${test_height}"
import -window "$window" "$shots/connection-test.png" || fail "screenshot failed"
wait_for_window 1024x768
wait_for_wipe
echo "wipe under way: $shots/wipe.png"
wait_for_picture menu-after-wipe "$splash" "$splash_edge"
echo "main menu shown: $shots/menu-after-wipe.png"
[ "$(requests)" -eq 1 ] || fail "expected one request to the web service, saw $(requests)"
log_has_in_order "$(log_file wipe)" \
    "Constructing Application" "Constructing Engine" "Making Window" "Adding Sprite internetTestBackground" \
    "Adding Sprite internetTest" "Testing SOAP." "Finished Testing SOAP." "Starting main game loop" \
    "Making Window" "Adding Sprite loadingBackground" "Adding Sprite blackground" \
    "Adding Sprite loadingBackground_bright" \
    || fail "the log's steps (log.txt above)"
echo "log: the connection test, then the game window and the loading screen"
close_window
expect_exit_code_1 "closing the main menu"

echo "== a failed connection test, then Retry"
make_run retry cheat_skipFauxIntro=0 enable_logging=1 "aws_endpoint=$endpoint"
answer_not_found
before=$(requests)
start_game retry
wait_for_window "${test_width}x${test_height}"
connection_failed() {
    grep -q "Connection test failed: Unable to connect to Amazon server." "$(log_file retry)"
}
wait_for "$patience" connection_failed || fail "no failed connection test in the log"
settle retry
import -window "$window" "$shots/connection-failed.png" || fail "screenshot failed"
echo "failure screen: $shots/connection-failed.png"
answer_ok
click_failure_button amazonButtonRetry button_errorretry_windowed.png
wait_for_window 1024x768
[ "$(($(requests) - before))" -eq 2 ] || fail "expected two requests to the web service, saw $(($(requests) - before))"
wait_for_picture menu-after-retry "$splash" "$splash_edge"
echo "Retry: tested again, main menu shown: $shots/menu-after-retry.png"
close_window
expect_exit_code_1 "closing the main menu"

echo "== a failed connection test, then Quit"
make_run quit cheat_skipFauxIntro=0 enable_logging=1 "aws_endpoint=$endpoint"
answer_not_found
start_game quit
wait_for_window "${test_width}x${test_height}"
quit_failed() {
    grep -q "Connection test failed" "$(log_file quit)"
}
wait_for "$patience" quit_failed || fail "no failed connection test in the log"
click_failure_button amazonButtonQuit button_errorquit_windowed.png
expect_exit_code_1 "Quit on the failure screen"
