#!/usr/bin/env bash
# Draws every image and sprite file (data/images/, data/sprites/), writes the
# image and sprite asset fragments and the contact sheet tools/contact_sheet.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
# Pillow comes from Debian's python3-pil: use a Python that can import it.
py=python3
if ! "$py" -c 'import PIL' 2>/dev/null; then
  py=/usr/bin/python3
fi
"$py" tools/art/make_art.py
"$py" tools/art/contact_sheet.py
