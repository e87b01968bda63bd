#!/usr/bin/env bash
# Runs the on-screen frame test (FrameOnScreenTest.cpp) under a virtual
# display with a window manager, on the software renderer and on OpenGL.
# Usage: frame_on_screen.sh path/to/vintra_frame_on_screen_tests
set -euo pipefail

tests=$(readlink -f "$1")
source "$(dirname "$0")/lib.sh"

start_display 1024x768
for renderer in software opengl; do
    SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=$renderer "$tests" >"$work/$renderer.out" 2>&1 \
        || { tail -n 30 "$work/$renderer.out" >&2; fail "the frames on the screen differ on $renderer"; }
    echo "$renderer: $(grep -c '^\[       OK \]' "$work/$renderer.out") passed"
done
