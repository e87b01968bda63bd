# Shared steps of the end-to-end scripts: a virtual display with a window
# manager, working folders for the game, finding its window and waiting for
# it to end. Source it after setting `game` (the executable) and, when the
# data is not the repository's, `data`.

repository=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
data=$(readlink -f "${data:-$repository/data}")
work=$(mktemp -d "${TMPDIR:-/tmp}/vintra-e2e-XXXXXX")
pids=()
window_manager=""

# Ends every process started so far (the display, its window manager, the
# programs on it), so that another display can follow.
stop_display() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    pids=()
    rm -f "$work/display"
}

cleanup() {
    stop_display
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

# How long the scripts wait for what must come (a window, a screen, a file):
# a loaded machine is slow, so the bound is generous; waiting ends as soon as
# it comes.
patience=60

# Holds while fewer than $2 seconds (default: the patience) have passed
# since $1, a value of SECONDS: `started=$SECONDS; while in_time "$started"`.
in_time() {
    [ $((SECONDS - $1)) -lt "${2:-$patience}" ]
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local seconds=$1 started=$SECONDS
    shift
    until "$@" >/dev/null 2>&1; do
        in_time "$started" "$seconds" || return 1
        sleep 0.1
    done
}

# Xvfb of the given size ("1024x768") with openbox, as on a desktop.
start_display() {
    start_bare_display "$1"
    start_window_manager || start_window_manager || fail "openbox did not start (two tries)"
    window_manager=openbox
}

# Xvfb of the given size without a window manager, as in a bare X session or
# a kiosk: windows stay where and as large as they are made.
start_bare_display() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
    pids+=($!)
    wait_for "$patience" test -s "$work/display" || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
    window_manager=""
}

# On a loaded machine the window manager may take long to come up, or end
# before it does: wait generously while it runs; false when it did not come.
start_window_manager() {
    openbox --sm-disable >"$work/openbox.err" 2>&1 &
    local wm=$! started=$SECONDS
    pids+=("$wm")
    while in_time "$started"; do
        wmctrl -m >/dev/null 2>&1 && return 0
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    echo "openbox did not come up: $(tail -n 3 "$work/openbox.err" 2>/dev/null)" >&2
    return 1
}

# A working folder for one run: the game's files are links into the data,
# except properties.xml when properties are given (NAME=VALUE), which is a
# copy with those values. Whatever the game writes stays in the folder.
make_run() {
    local run=$work/$1
    shift
    mkdir -p "$run"
    cp -rs "$data" "$run/data"
    cp -r "$repository/offlineDemo" "$run/offlineDemo"
    if [ $# -gt 0 ]; then
        rm "$run/data/properties.xml"
        python3 - "$data/properties.xml" "$run/data/properties.xml" "$@" <<'PYTHON'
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
PYTHON
    fi
}

# Starts the game in a run's folder, with a save folder of its own (which
# the game makes itself), on OpenAL's silent null output unless other
# settings (NAME=VALUE) follow the run's name.
start_game() {
    local run=$work/$1
    shift
    mkdir -p "$work/home"
    (
        cd "$run"
        unset SDL_VIDEODRIVER SDL_RENDER_DRIVER
        export HOME="$work/home" XDG_DATA_HOME="$run/share" SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
        for setting in "$@"; do
            export "${setting?}"
        done
        exec "$game" >"$work/game.out" 2>"$work/game.err"
    ) &
    game_pid=$!
    pids+=("$game_pid")
}

# The id of the window titled Vintra; nothing while there is none (or the
# window manager cannot list its windows yet). Without a window manager, the
# shown window of that title.
find_window() {
    if [ -z "$window_manager" ]; then
        { xdotool search --onlyvisible --name '^Vintra$' 2>/dev/null || true; } | head -n 1
        return
    fi
    { wmctrl -l 2>/dev/null || true; } | awk '{
        title = ""
        for (i = 4; i <= NF; i++) title = title (i > 4 ? " " : "") $i
        if (title == "Vintra") { print $1; exit }
    }'
}

# The window titled Vintra when it has the given size ("1024x768"), or any
# size when none is given; nothing otherwise.
matching_window() {
    local size=$1 found
    found=$(find_window)
    [ -n "$found" ] || return 0
    if [ -z "$size" ] || [ "$(xdotool getwindowgeometry "$found" 2>/dev/null | awk '/Geometry/ {print $2}')" = "$size" ]; then
        echo "$found"
    fi
}

# Waits for the window titled Vintra, of the given size when one is given;
# its id is left in `window`. The id must hold for a moment: a renderer may
# make its window anew right after it first appears.
wait_for_window() {
    local size=${1:-} started=$SECONDS
    window=""
    while in_time "$started"; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its ${size:+$size }window appeared"
        window=$(matching_window "$size")
        if [ -n "$window" ]; then
            sleep 0.3
            [ "$(matching_window "$size")" = "$window" ] && return 0
        fi
        sleep 0.1
    done
    fail "no ${size:+$size }window titled Vintra"
}

# Asks the window manager to close the game's window, as a player would.
close_window() {
    wmctrl -i -c "$(find_window)" || fail "close request failed"
}

expect_exit_code_1() {
    local status="" started=$SECONDS
    while in_time "$started"; do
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

# The idle passes the game of a run has finished: with enable_logging on,
# each ends with a line in the debug log.
passes() {
    grep -a -c "Finished Idle Loop" "$(log_file "$1")" 2>/dev/null || true
}

passed_since_or_ended() {
    [ "$(passes "$1")" -ge $(($2 + $3)) ] || ! kill -0 "$game_pid" 2>/dev/null
}

# Waits until the game of a run has finished more idle passes (three unless
# given), or has ended: what the desktop sent before has then been taken,
# however slowly the game runs.
settle() {
    local run=$1 count=${2:-3} before
    before=$(passes "$run")
    wait_for "$patience" passed_since_or_ended "$run" "$before" "$count" || fail "the game ran no more idle passes"
}

# Holds when the save file exists and holds the text.
saved_with() {
    [ -s "$1" ] && grep -aq "$2" "$1"
}

# A first start's name entry answered as a player would: the name typed and
# Enter, then Enter for the music style; waits until the save folder given
# holds the new profile and its music style.
enter_first_profile() {
    local saves=$1 name=$2
    xdotool type --window "$window" "$name"
    xdotool key --window "$window" Return
    wait_for "$patience" saved_with "$saves/profiles.sav" "$name" || fail "typing a name made no profile"
    xdotool key --window "$window" Return
    wait_for "$patience" saved_with "$saves/${name}_inventory.sav" "i love it all!" || fail "Enter stored no music style"
}

# The value of a property in the run's data.
property() {
    python3 - "$data/properties.xml" "$1" <<'EOF'
import sys
import xml.etree.ElementTree as ET
for entry in ET.parse(sys.argv[1]).getroot():
    if entry.get("name") == sys.argv[2]:
        print(entry.get("value"))
EOF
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
