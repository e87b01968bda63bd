#!/usr/bin/env bash
# Album covers bundled for offline play (offlineDemo/covers/static/<genre>/
# and .../rare/): 115 x 115 JPEGs painted with Pillow, names and looks drawn
# from seeded random sources.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/pillow_python.sh
"$PYTHON" tools/covers/make_covers.py offlineDemo/covers/static
