#!/usr/bin/env bash
# Draws every image and sprite file (data/images/, data/sprites/), writes the
# image and sprite asset fragments and the contact sheet tools/contact_sheet.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/pillow_python.sh
"$PYTHON" tools/art/make_art.py
"$PYTHON" tools/art/contact_sheet.py
