#!/usr/bin/env bash
# Samples (data/sounds/*.wav) and music loops (data/music/*.ogg), synthesised
# by the Python synthesiser in tools/sound/ with seeded randomness; sox adds
# the music's room (-R: repeatable), oggenc encodes with fixed stream serials.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/pillow_python.sh
"$PYTHON" tools/sound/make_samples.py data/sounds
"$PYTHON" tools/sound/make_music.py data/music
