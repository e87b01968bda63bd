#!/usr/bin/env bash
# The real game's loop under Xvfb (1024 x 768, openbox) on the software
# renderer and on Mesa's OpenGL (bench/PlayingBench.cpp): the first screen of
# a new player, the middle of a level and the paused game, each over 360
# turns of the loop on the real clock. Prints one table: frames presented a
# second, the share of a core, and per presented frame the drawing, the
# present and the game's own work; for the screens "drawn in full" every
# frame is drawn whole (the cost of a frame), the others run as the game
# does. A benchmark that fails (no steady state, a screen that did not come)
# fails the script, without a table. The machine's load (uptime) is printed
# beside the table.
# Usage: bench/playing.sh   (builds what it needs in build/)
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINTRA_BENCHMARKS=ON >/dev/null
cmake --build build -j4 --target vintra_playing_bench >/dev/null
bench=$(pwd)/build/bench/vintra_playing_bench
source tests/e2e/lib.sh
load_before=$(uptime | sed 's/.*load average: //')

start_display 1024x768
for renderer in software opengl; do
    SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=$renderer SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null \
        "$bench" --benchmark_format=json >"$work/$renderer.json" 2>"$work/$renderer.err" \
        || fail "the benchmark failed on $renderer: $(tail -n 5 "$work/$renderer.err")"
done
load_after=$(uptime | sed 's/.*load average: //')

python3 - "$work/software.json" "$work/opengl.json" <<'PYTHON' || fail "the benchmark's figures are incomplete"
import json
import sys

SCREENS = ["Title, drawn in full", "Title", "Playing, drawn in full", "Paused"]
COUNTERS = ["fps", "core_percent", "drawing_ms", "present_ms", "game_ms"]

rows = []
for path, renderer in zip(sys.argv[1:], ["software", "opengl"]):
    found = {}
    for run in json.load(open(path))["benchmarks"]:
        name = run["name"].split("/")[0]
        if run.get("error_occurred"):
            sys.exit(f"{renderer}, {name}: {run.get('error_message')}")
        found[name] = run
    for screen in SCREENS:
        run = found.get(screen)
        if run is None or any(counter not in run for counter in COUNTERS):
            sys.exit(f"{renderer}, {screen}: not measured")
        presented = run["fps"] > 0
        cells = [f"{run['fps']:.1f}", f"{run['core_percent']:.1f}"]
        cells += [f"{run[c]:.2f}" if presented else "–" for c in ("drawing_ms", "present_ms", "game_ms")]
        rows.append(f"| {renderer}: {screen.lower()} ({run['label'].split(', ', 1)[1]}) | " + " | ".join(cells) + " |")

print("| 1024×768, 360 turns of the loop | frames a second | share of a core (%) "
      "| drawing (ms a frame) | present (ms a frame) | game's own work (ms a frame) |")
print("|---|---|---|---|---|---|")
print("\n".join(rows))
PYTHON
echo
echo "load average (1, 5, 15 min): $load_before at the start, $load_after at the end; $(nproc) cores"
