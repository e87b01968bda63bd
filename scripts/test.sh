#!/usr/bin/env bash
# Installs, builds and runs every test (unit, screen, data, fuzz replays and
# end-to-end), then the unit tests and the fuzz replays once more under
# AddressSanitizer, LeakSanitizer and UBSan: any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)" "$@")

bash scripts/build-sanitized.sh
export ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1
(cd build-asan && ctest --output-on-failure -j"$(nproc)" -LE e2e "$@")
