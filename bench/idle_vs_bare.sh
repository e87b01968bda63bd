#!/usr/bin/env bash
# The game beside a bare SDL program (a 1024 x 768 full-screen window with a
# renderer, bench/BareWindow.cpp), both under Xvfb with openbox, on the
# software renderer and on Mesa's OpenGL: start-up to the first screen
# (the game's main menu, the bare program's plain frame), then over
# SECONDS (default 20) at that screen the share of a core, the frames that
# reached the screen and the peak memory. Prints a table with the ratios.
# Usage: bench/idle_vs_bare.sh [SECONDS]   (builds what it needs in build/)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINTRA_BENCHMARKS=ON >/dev/null
cmake --build build -j4 --target vintra vintra_bare vintra_screenwatch >/dev/null
build=$(pwd)/build
game=$build/vintra
source tests/e2e/lib.sh

start_display 1024x768
make_run title
convert "$data/images/splash.png" -flatten -depth 8 "$work/game.ppm"
convert -size 1024x768 xc:'#3366AA' -depth 8 "$work/bare.ppm"

# One measurement: prints first_screen_ms=... cpu_percent=... frames=... peak_mib=...
measure() {
    local renderer=$1 reference=$2
    shift 2
    (
        cd "$work/title"
        unset SDL_VIDEODRIVER
        export SDL_RENDER_DRIVER=$renderer HOME="$work/home" XDG_DATA_HOME="$work/title/share" \
            SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
        "$build/bench/vintra_screenwatch" "$reference" "$seconds" "$@" 2>"$work/watch.err"
    ) || fail "measuring $* on $renderer: $(cat "$work/watch.err")"
}

value() {
    sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1f×", a / b; else print "–" }'
}

printf '| %s | %s | %s | %s |\n' "over ${seconds} s at the first screen" "bare SDL" "Vintra" "Vintra / bare"
printf '|---|---|---|---|\n'
for renderer in software opengl; do
    mkdir -p "$work/home"
    bare=$(measure "$renderer" "$work/bare.ppm" "$build/bench/vintra_bare" 3366AA)
    rm -rf "$work/title/offlineDemo" && cp -r "$repository/offlineDemo" "$work/title/offlineDemo"
    vintra=$(measure "$renderer" "$work/game.ppm" "$game")
    for measure in first_screen_ms cpu_percent frames peak_mib; do
        a=$(value "$measure" "$vintra")
        b=$(value "$measure" "$bare")
        case $measure in
        first_screen_ms) label="start-up to the first screen (ms)" shown=$(ratio "$a" "$b") ;;
        cpu_percent) label="share of a core (%)" shown="–" ;;
        frames) label="frames presented" shown="–" ;;
        peak_mib) label="peak memory (MiB)"
            shown="$(ratio "$a" "$b"), +$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.0f", a - b }') MiB" ;;
        esac
        printf '| %s: %s | %s | %s | %s |\n' "$renderer" "$label" "$b" "$a" "$shown"
    done
done
