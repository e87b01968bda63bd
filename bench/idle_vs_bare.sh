#!/usr/bin/env bash
# The game beside a bare SDL program (a 1024 x 768 full-screen window with a
# renderer and one plain frame, bench/BareWindow.cpp), both under Xvfb with
# openbox, on a 1024 x 768 display and full screen on a 1920 x 1080 one (the
# picture scaled between bars), on the software renderer and on Mesa's
# OpenGL, watched from outside (bench/ScreenWatch.cpp):
#  - start-up: from the start of the process until the screen shows its
#    first screen: for the game what a new player sees (the main menu with
#    the name entry over it, put together from the data by
#    bench/first_screen.py, its stars and light bars left out), for the bare
#    program its plain frame; the median of STARTS starts (default 5);
#  - then, over SECONDS (default 20) at that screen: the share of a core
#    (all threads), the frames that reached the screen, the peak memory and
#    how the frames reach the screen (each row names the size and that).
# Every run must show its screen, stay up while it is measured and end with
# its own exit code on SIGTERM (the game 1, the bare program 0); otherwise
# the script fails without a table. The machine's load (uptime) is printed
# beside the table, at its start and end.
# With VINTRA_BEFORE set to another build's executable (an earlier version
# of the game), that one is measured too, in the same run, for a column of
# its own.
# Usage: [VINTRA_BEFORE=path/to/vintra] bench/idle_vs_bare.sh [SECONDS [STARTS]]
#        (builds what it needs in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
starts=${2:-5}
# Time for the screen to settle after it first showed.
settle=1

[[ $seconds =~ ^[0-9]+$ && $seconds -gt 0 && $starts =~ ^[0-9]+$ && $starts -gt 0 ]] \
    || { echo "usage: $0 [SECONDS [STARTS]] (whole numbers above 0)" >&2; exit 2; }

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINTRA_BENCHMARKS=ON >/dev/null
cmake --build build -j4 --target vintra vintra_bare vintra_screenwatch >/dev/null
build=$(pwd)/build
game=$build/vintra
watch=$build/bench/vintra_screenwatch
source tests/e2e/lib.sh
results=$work/results
mkdir -p "$results"
load_before=$(uptime | sed 's/.*load average: //')

python3 bench/first_screen.py "$data" "$work/game-1024x768.ppm" || fail "cannot put the game's first screen together"
convert -size 1024x768 xc:'#3366AA' -depth 8 "$work/bare-1024x768.ppm" || fail "cannot make the bare program's picture"
# Full screen on a larger display the picture is scaled to its height
# between black bars; scaled by nearest pixels, the left-out magenta stays
# magenta.
convert "$work/game-1024x768.ppm" -filter point -resize 1440x1080! -background black -gravity center \
    -extent 1920x1080 -depth 8 "$work/game-1920x1080.ppm" || fail "cannot scale the game's first screen"
# The bare program's clear fills the whole window, bars and all.
convert -size 1920x1080 xc:'#3366AA' -depth 8 "$work/bare-1920x1080.ppm" \
    || fail "cannot make the bare program's larger picture"
sizes=(1024x768 1920x1080)

runs=0
# One start of the program in a fresh working folder with a fresh save
# folder: waits for the first screen, measures over the seconds given (none
# when 0), ends the program and checks its exit code. Writes its figures to
# $results/NAME.
run_once() {
    local name=$1 renderer=$2 over=$3 reference=$4 expected=$5 game=$6
    runs=$((runs + 1))
    local folder=run$runs since pid status
    make_run "$folder"
    since=$(date +%s%N)
    start_game "$folder" SDL_RENDER_DRIVER="$renderer"
    pid=$game_pid
    "$watch" wait "$reference" "$pid" "$since" >"$results/$name" 2>"$work/watch.err" \
        || fail "$name: $(cat "$work/watch.err")"
    if [ "$over" -gt 0 ]; then
        sleep "$settle"
        "$watch" measure "$pid" "$over" >>"$results/$name" 2>"$work/watch.err" \
            || fail "$name: $(cat "$work/watch.err")"
    fi
    kill -TERM "$pid" 2>/dev/null || fail "$name: the program had ended before it was told to"
    set +e
    wait "$pid"
    status=$?
    set -e
    [ "$status" -eq "$expected" ] || fail "$name: exit code $status after SIGTERM, expected $expected"
}

# The named figure of a result file; fails unless it is there.
figure() {
    local value
    value=$(sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" "$results/$2" | head -n 1)
    [ -n "$value" ] || fail "$2: no $1 was measured"
    echo "$value"
}

median() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# All runs of one program on one renderer: the long one, then the short starts.
measure_all() {
    local name=$1 renderer=$2 reference=$3 expected=$4 program=$5
    run_once "$name-$renderer" "$renderer" "$seconds" "$reference" "$expected" "$program"
    for ((start = 2; start <= starts; start++)); do
        run_once "$name-$renderer-$start" "$renderer" 0 "$reference" "$expected" "$program"
    done
}

before=${VINTRA_BEFORE:+$(readlink -f "$VINTRA_BEFORE")}
[ -z "$before" ] || [ -x "$before" ] || fail "VINTRA_BEFORE: no executable at $VINTRA_BEFORE"
programs=(bare vintra)
[ -z "$before" ] || programs+=(before)

for size in "${sizes[@]}"; do
    start_display "$size"
    for renderer in software opengl; do
        measure_all "bare-$size" "$renderer" "$work/bare-$size.ppm" 0 "$build/bench/vintra_bare"
        [ -z "$before" ] || measure_all "before-$size" "$renderer" "$work/game-$size.ppm" 1 "$before"
        measure_all "vintra-$size" "$renderer" "$work/game-$size.ppm" 1 "$game"
    done
    # The next size gets a display of its own.
    stop_display
done
load_after=$(uptime | sed 's/.*load average: //')

# Every figure is read (and checked) before anything is printed.
declare -A shown
for size in "${sizes[@]}"; do
    for renderer in software opengl; do
        for program in "${programs[@]}"; do
            name=$program-$size
            starts_ms=("$(figure shown_ms "$name-$renderer")")
            for ((start = 2; start <= starts; start++)); do
                starts_ms+=("$(figure shown_ms "$name-$renderer-$start")")
            done
            shown[$name-$renderer-start]=$(median "${starts_ms[@]}")
            for measure in cpu_percent frames peak_mib present; do
                shown[$name-$renderer-$measure]=$(figure "$measure" "$name-$renderer")
            done
        done
    done
done

# One row: the label, the bare program's figure, the earlier build's (when
# measured), the game's, and how the game compares.
row() {
    if [ -n "$before" ]; then
        printf '| %s | %s | %s | %s | %s |\n' "$1" "$2" "$3" "$4" "$5"
    else
        printf '| %s | %s | %s | %s |\n' "$1" "$2" "$4" "$5"
    fi
}

row "${seconds} s at the first screen" "bare SDL" "Vintra before" "Vintra" "Vintra / bare"
if [ -n "$before" ]; then echo "|---|---|---|---|---|"; else echo "|---|---|---|---|"; fi
for size in "${sizes[@]}"; do
    for renderer in software opengl; do
        b() { echo "${shown[bare-$size-$renderer-$1]}"; }
        o() { [ -z "$before" ] || echo "${shown[before-$size-$renderer-$1]}"; }
        v() { echo "${shown[vintra-$size-$renderer-$1]}"; }
        label="${size/x/×}$([ "$size" = 1024x768 ] || echo " full screen"), $renderer ($(v present))"
        row "$label: frames reach the screen through" "$(b present)" "$(o present)" "$(v present)" ""
        row "$label: start-up to the first screen (ms, median of $starts)" "$(b start)" "$(o start)" "$(v start)" \
            "$(awk -v a="$(v start)" -v b="$(b start)" 'BEGIN { printf "%.1f×", a / b }')"
        row "$label: share of a core (%)" "$(b cpu_percent)" "$(o cpu_percent)" "$(v cpu_percent)" \
            "$(awk -v a="$(v cpu_percent)" -v b="$(b cpu_percent)" 'BEGIN { printf "%+.1f points", a - b }')"
        row "$label: frames presented" "$(b frames)" "$(o frames)" "$(v frames)" \
            "$(awk -v a="$(v frames)" -v s="$seconds" 'BEGIN { printf "%.1f a second", a / s }')"
        row "$label: peak memory (MiB)" "$(b peak_mib)" "$(o peak_mib)" "$(v peak_mib)" \
            "$(awk -v a="$(v peak_mib)" -v b="$(b peak_mib)" 'BEGIN { printf "%.2f×, %+.0f MiB", a / b, a - b }')"
    done
done
echo
echo "load average (1, 5, 15 min): $load_before at the start, $load_after at the end; $(nproc) cores"
