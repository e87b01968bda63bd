#!/usr/bin/env bash
# The game beside a bare SDL program (a 1024 x 768 full-screen window with a
# renderer, bench/BareWindow.cpp), both under Xvfb with openbox, on the
# software renderer and on Mesa's OpenGL: start-up to the first screen
# (the game's main menu, the bare program's plain frame; the median of
# STARTS starts, default 5), then over SECONDS (default 20) at that screen
# the share of a core, the frames that reached the screen and the peak
# memory. Prints a table with the ratios.
# Usage: bench/idle_vs_bare.sh [SECONDS [STARTS]]   (builds what it needs in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
starts=${2:-5}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINTRA_BENCHMARKS=ON >/dev/null
cmake --build build -j4 --target vintra vintra_bare vintra_screenwatch >/dev/null
build=$(pwd)/build
game=$build/vintra
source tests/e2e/lib.sh

start_display 1024x768
make_run title
convert "$data/images/splash.png" -flatten -depth 8 "$work/game.ppm"
convert -size 1024x768 xc:'#3366AA' -depth 8 "$work/bare.ppm"

# One start, measured over the given seconds at the first screen, from a
# fresh copy of the game's save folder: prints first_screen_ms=...
# cpu_percent=... frames=... peak_mib=...
measure() {
    local renderer=$1 reference=$2 over=$3
    shift 3
    rm -rf "$work/title/offlineDemo" && cp -r "$repository/offlineDemo" "$work/title/offlineDemo"
    (
        cd "$work/title"
        unset SDL_VIDEODRIVER
        export SDL_RENDER_DRIVER=$renderer HOME="$work/home" XDG_DATA_HOME="$work/title/share" \
            SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
        "$build/bench/vintra_screenwatch" "$reference" "$over" "$@" 2>"$work/watch.err"
    ) || fail "measuring $* on $renderer: $(cat "$work/watch.err")"
}

# The long measurement, with the start-up replaced by the median of short starts.
measure_all() {
    local renderer=$1 reference=$2
    shift 2
    local long startups=()
    long=$(measure "$renderer" "$reference" "$seconds" "$@")
    startups+=("$(value first_screen_ms "$long")")
    for ((run = 1; run < starts; run++)); do
        startups+=("$(value first_screen_ms "$(measure "$renderer" "$reference" 0.1 "$@")")")
    done
    median=$(printf '%s\n' "${startups[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    sed "s/first_screen_ms=[0-9.]*/first_screen_ms=$median/" <<<"$long"
}

value() {
    sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f×", a / b; else print "–" }'
}

printf '| %s | %s | %s | %s |\n' "1024×768, ${seconds} s at the first screen" "bare SDL" "Vintra" "Vintra / bare"
printf '|---|---|---|---|\n'
for renderer in software opengl; do
    mkdir -p "$work/home"
    bare=$(measure_all "$renderer" "$work/bare.ppm" "$build/bench/vintra_bare" 3366AA)
    vintra=$(measure_all "$renderer" "$work/game.ppm" "$game")
    for measure in first_screen_ms cpu_percent frames peak_mib; do
        a=$(value "$measure" "$vintra")
        b=$(value "$measure" "$bare")
        case $measure in
        first_screen_ms) label="start-up to the first screen (ms, median of $starts)" shown=$(ratio "$a" "$b") ;;
        cpu_percent) label="share of a core (%)" shown="+$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.1f", a - b }') points" ;;
        frames) label="frames presented" shown="–" ;;
        peak_mib) label="peak memory (MiB)"
            shown="$(ratio "$a" "$b"), +$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.0f", a - b }') MiB" ;;
        esac
        printf '| %s: %s | %s | %s | %s |\n' "$renderer" "$label" "$b" "$a" "$shown"
    done
done
