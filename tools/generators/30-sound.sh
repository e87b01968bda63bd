#!/usr/bin/env bash
# Samples (data/sounds/*.wav) and music loops (data/music/*.ogg), synthesised
# by the Python synthesiser in tools/sound/ with seeded randomness; sox adds
# the music's room (-R: repeatable), oggenc encodes with fixed stream serials.
set -euo pipefail
cd "$(dirname "$0")/../.."
# A Python 3 with Pillow: the Debian one when the first on PATH lacks it.
PYTHON=${PYTHON:-python3}
"$PYTHON" -c 'import PIL' 2>/dev/null || PYTHON=/usr/bin/python3
"$PYTHON" tools/sound/make_samples.py data/sounds
"$PYTHON" tools/sound/make_music.py data/music
