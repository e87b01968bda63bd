#!/usr/bin/env bash
# Draws every image and sprite file (data/images/, data/sprites/) and writes
# the image and sprite asset fragments.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/pillow_python.sh
"$PYTHON" tools/art/make_art.py
