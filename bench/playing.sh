#!/usr/bin/env bash
# The real game's loop under Xvfb with openbox (bench/PlayingBench.cpp), at
# 1024 x 768 and full screen on a 1920 x 1080 display (the picture scaled
# between bars), on the software renderer and on Mesa's OpenGL: the first
# screen of a new player, the middle of a level and the paused game, each
# over 360 turns of the loop on the real clock. Beside them the bare SDL
# program (bench/BareWindow.cpp --play) redrawing the whole scaled screen
# with 20 covers every frame at 60 frames a second. Prints one table:
# frames presented a second, the share of a core, and per presented frame
# the drawing, the present and the game's own work; for the screens "drawn
# in full" every frame is drawn whole (the cost of a frame), the others run
# as the game does. Each row names the size and how the frames reached the
# screen. A benchmark that fails (no steady state, a screen that did not
# come) fails the script, without a table. The machine's load (uptime) is
# printed beside the table.
# With VINTRA_BEFORE_BENCH set to an earlier build of the same benchmark,
# that one runs too, at both sizes and on both renderers the same way, for
# columns of its own; a screen that build does not have is marked "–".
# Usage: [VINTRA_BEFORE_BENCH=path/to/vintra_playing_bench] bench/playing.sh
#        (builds what it needs in build/)
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINTRA_BENCHMARKS=ON >/dev/null
cmake --build build -j4 --target vintra_playing_bench vintra_bare >/dev/null
bench=$(pwd)/build/bench/vintra_playing_bench
bare=$(pwd)/build/bench/vintra_bare
source tests/e2e/lib.sh
before=${VINTRA_BEFORE_BENCH:+$(readlink -f "$VINTRA_BEFORE_BENCH")}
[ -z "$before" ] || [ -x "$before" ] || fail "VINTRA_BEFORE_BENCH: no executable at $VINTRA_BEFORE_BENCH"
sizes=(1024x768 1920x1080)
bare_seconds=6
load_before=$(uptime | sed 's/.*load average: //')

# One benchmark program on the display now running; its figures in $2.
run_bench() {
    local program=$1 out=$2 renderer=$3
    SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=$renderer SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
        "$program" --benchmark_format=json >"$out" 2>"$out.err" \
        || fail "$program failed on $renderer: $(tail -n 5 "$out.err")"
}

for size in "${sizes[@]}"; do
    start_display "$size"
    for renderer in software opengl; do
        run_bench "$bench" "$work/$size-$renderer.json" "$renderer"
        [ -z "$before" ] || run_bench "$before" "$work/$size-$renderer-before.json" "$renderer"
        SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=$renderer "$bare" --play "$bare_seconds" \
            >"$work/$size-$renderer-bare.txt" 2>"$work/bare.err" \
            || fail "the bare program failed on $renderer at $size: $(tail -n 5 "$work/bare.err")"
    done
    # The next size gets a display of its own.
    stop_display
done
load_after=$(uptime | sed 's/.*load average: //')

python3 - "$work" "${before:+before}" "${sizes[@]}" <<'PYTHON' || fail "the figures are incomplete"
import json
import os
import sys

work, before, *sizes = sys.argv[1:]
SCREENS = ["Title, drawn in full", "Title", "Playing, drawn in full", "Playing", "Paused"]
COUNTERS = ["fps", "core_percent", "drawing_ms", "present_ms", "game_ms"]


def runs(path, required):
    found = {}
    for run in json.load(open(path))["benchmarks"]:
        name = run["name"].split("/")[0]
        if run.get("error_occurred"):
            sys.exit(f"{path}, {name}: {run.get('error_message')}")
        if any(counter not in run for counter in COUNTERS):
            sys.exit(f"{path}, {name}: not measured")
        found[name] = run
    for screen in required:
        if screen not in found:
            sys.exit(f"{path}, {screen}: not measured")
    return found


def bare_figures(path):
    figures = dict(pair.split("=", 1) for pair in open(path).read().split())
    if any(counter not in figures for counter in ["fps", "core_percent", "drawing_ms", "present_ms"]):
        sys.exit(f"{path}: not measured")
    return figures


header = ["frames a second", "share of a core (%)", "drawing (ms a frame)", "present (ms a frame)",
          "game's own work (ms a frame)"]
if before:
    header += ["before: frames a second", "before: share of a core (%)"]
print("| 360 turns of the loop | " + " | ".join(header) + " |")
print("|---" * (len(header) + 1) + "|")
for size in sizes:
    shown = size.replace("x", "×") + ("" if size == "1024x768" else " full screen")
    for renderer in ["software", "opengl"]:
        now = runs(os.path.join(work, f"{size}-{renderer}.json"), SCREENS)
        earlier = runs(os.path.join(work, f"{size}-{renderer}-before.json"), []) if before else {}
        for screen in SCREENS:
            run = now[screen]
            presented = run["fps"] > 0
            cells = [f"{run['fps']:.1f}", f"{run['core_percent']:.1f}"]
            cells += [f"{run[c]:.2f}" if presented else "–" for c in ("drawing_ms", "present_ms", "game_ms")]
            if before:
                old = earlier.get(screen)
                cells += [f"{old['fps']:.1f}", f"{old['core_percent']:.1f}"] if old else ["–", "–"]
            path = run["label"].split(", ", 1)[1]
            print(f"| {shown}, {renderer}: {screen.lower()} ({path}) | " + " | ".join(cells) + " |")
        bare = bare_figures(os.path.join(work, f"{size}-{renderer}-bare.txt"))
        cells = [bare["fps"], bare["core_percent"], bare["drawing_ms"], bare["present_ms"], "–"]
        cells += ["–", "–"] if before else []
        print(f"| {shown}, {renderer}: bare SDL, 20 covers over the whole scaled screen each frame | "
              + " | ".join(cells) + " |")
PYTHON
echo
echo "load average (1, 5, 15 min): $load_before at the start, $load_after at the end; $(nproc) cores"
[ -z "$before" ] || echo "before: $before; –: a screen that build does not have"
