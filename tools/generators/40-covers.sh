#!/usr/bin/env bash
# Album covers bundled for offline play (offlineDemo/covers/static/<genre>/
# and .../rare/): 115 x 115 JPEGs painted with Pillow, names and looks drawn
# from seeded random sources.
set -euo pipefail
cd "$(dirname "$0")/../.."
# A Python 3 with Pillow: the Debian one when the first on PATH lacks it.
PYTHON=${PYTHON:-python3}
"$PYTHON" -c 'import PIL' 2>/dev/null || PYTHON=/usr/bin/python3
"$PYTHON" tools/covers/make_covers.py offlineDemo/covers/static
