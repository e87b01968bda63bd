#!/usr/bin/env bash
# Plays the real game end to end (tests/e2e/play_through.sh, under a virtual
# display) and puts chosen screenshots of it, at half size, into
# docs/screenshots/ for the README.
# Usage: tools/readme_screenshots.sh [build-folder]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(readlink -f "${1:-$root/build}")
shots=$build/screenshots/play_through

cmake --build "$build" -j4 --target vintra
VINTRA_E2E_SHOTS=$shots bash "$root/tests/e2e/play_through.sh" "$build/vintra"

mkdir -p "$root/docs/screenshots"
for chosen in 04-main-menu:main-menu 07-records-falling:playing 10-options-changed:options \
    14-high-scores:high-scores; do
    convert "$shots/${chosen%%:*}.png" -resize 50% -strip "$root/docs/screenshots/${chosen##*:}.png"
done
echo "docs/screenshots/ holds the README's screenshots"
