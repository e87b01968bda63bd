#!/usr/bin/env bash
# The contact sheet tools/contact_sheet.png: mock screens from the images and
# the bundled covers, so it runs after both.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/pillow_python.sh
"$PYTHON" tools/art/contact_sheet.py
