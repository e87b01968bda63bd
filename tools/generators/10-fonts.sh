#!/usr/bin/env bash
# Bitmap fonts of the game (data/fonts/NAME.png + NAME.dat), rendered from the
# free fonts of Debian packages: Cantarell for the game's voice, DejaVu Sans
# Bold for scores (even-width digits, so a counting score does not jitter),
# DejaVu Sans Mono for the computer gadget's screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/pillow_python.sh

cantarell=/usr/share/fonts/opentype/cantarell
dejavu=/usr/share/fonts/truetype/dejavu
out=data/fonts
mkdir -p "$out"

font() { # name face size cell [options]
  local name=$1 face=$2 size=$3 cell=$4
  shift 4
  "$PYTHON" tools/fonts/make_font.py "$face" "$size" "$cell" "$out/$name.png" "$out/$name.dat" "$@"
}

font default       "$cantarell/Cantarell-Bold.otf"      17 32 --space-em 0.28 --bold
font speech        "$cantarell/Cantarell-Regular.otf"   17 32 --space-em 0.28
font stats         "$cantarell/Cantarell-Regular.otf"   16 32 --space-em 0.28
font statsbold     "$cantarell/Cantarell-Bold.otf"      16 32 --space-em 0.28 --bold
font computer      "$dejavu/DejaVuSansMono.ttf"         12 20
font score         "$dejavu/DejaVuSans-Bold.ttf"        28 64 --bold
font levelintro    "$cantarell/Cantarell-ExtraBold.otf" 40 64 --space-em 0.25 --bold
font levelintrobig "$cantarell/Cantarell-ExtraBold.otf" 52 64 --space-em 0.25 --bold
