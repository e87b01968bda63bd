#!/usr/bin/env bash
# Rebuilds every generated data file from the sources in tools/: each family's
# generator in tools/generators/ (in name order), then the property and asset
# lists. Outputs are committed; the game and its build never need this.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
for generator in tools/generators/*.sh; do
  [ -e "$generator" ] || continue
  echo "== $generator"
  bash "$generator"
done
python3 tools/merge_tables.py
