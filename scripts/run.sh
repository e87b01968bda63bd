#!/usr/bin/env bash
# Installs, builds the game (not the tests) and starts it. It runs in
# build/run/, which sees the repository's data/ and a copy of offlineDemo/,
# so whatever the game writes (saves, logs) stays out of the repository.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vintra
root=$(pwd)
mkdir -p build/run/offlineDemo
ln -sfn "$root/data" build/run/data
cp -ru offlineDemo/. build/run/offlineDemo/
cd build/run
exec "$root/build/vintra" "$@"
