#!/usr/bin/env bash
# Configures and builds build-asan/: everything once more under
# AddressSanitizer (with its LeakSanitizer) and UBSan, where the first report
# stops the program. With clang the readers' fuzz targets are libFuzzer
# binaries; without it they replay their inputs through a plain driver.
set -euo pipefail
cd "$(dirname "$0")/.."
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINTRA_SANITIZE=ON)
if command -v clang++ >/dev/null; then
  options+=(-DCMAKE_CXX_COMPILER=clang++ -DVINTRA_FUZZ=ON)
else
  echo "clang++ not found: the fuzz targets replay their inputs without libFuzzer" >&2
fi
cmake -S . -B build-asan "${options[@]}" >/dev/null
cmake --build build-asan -j"$(nproc)"
