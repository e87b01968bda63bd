#!/usr/bin/env bash
# Runs the running game's on-screen frame test (GameFrameOnScreenTest.cpp)
# under a virtual display larger than the game, with a window manager, on
# the software renderer and on OpenGL; both run even when the first fails.
# Usage: game_frame_on_screen.sh path/to/vintra_game_frame_on_screen_tests
set -euo pipefail

tests=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"

start_display 1920x1080
failed=()
for renderer in software opengl; do
    started=$SECONDS
    if SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=$renderer "$tests" >"$work/$renderer.out" 2>&1; then
        echo "$renderer: $(grep -c '^\[       OK \]' "$work/$renderer.out") passed in $((SECONDS - started)) s"
    else
        echo "--- $renderer" >&2
        tail -n 40 "$work/$renderer.out" >&2
        failed+=("$renderer")
    fi
done
[ ${#failed[@]} -eq 0 ] || fail "the game's window differs from its frames drawn whole on ${failed[*]}"
