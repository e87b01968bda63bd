#!/usr/bin/env bash
# Fuzzes the readers of outside data with libFuzzer under ASan and UBSan:
#   bash scripts/fuzz.sh TARGET SECONDS   one target
#   bash scripts/fuzz.sh all SECONDS      every target for SECONDS each,
#                                         FUZZ_PARALLEL of them at once (1)
# Targets: the names of tests/fuzz/seeds/*. New inputs collect in
# build-asan/fuzz/TARGET/corpus; an input that breaks the reader is saved in
# build-asan/fuzz/TARGET/ and ends that target's run. Mend the reader, then
# add the input to tests/fuzz/known/TARGET and to the reader's table of bad
# inputs in its unit tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
mapfile -t targets < <(ls tests/fuzz/seeds)

if [ $# -ne 2 ] || ! [[ $2 =~ ^[0-9]+$ ]] || { [ "$1" != all ] && [ ! -d "tests/fuzz/seeds/$1" ]; }; then
  echo "usage: bash scripts/fuzz.sh TARGET|all SECONDS    (targets: ${targets[*]})" >&2
  exit 2
fi
if ! command -v clang++ >/dev/null; then
  echo "fuzzing needs clang++: bash scripts/install-deps.sh installs it" >&2
  exit 1
fi
bash scripts/install-deps.sh
bash scripts/build-sanitized.sh >/dev/null

# Paths are absolute: the targets work in a temporary folder of their own.
fuzz() {
  local target=$1 seconds=$2 out=$root/build-asan/fuzz/$1
  mkdir -p "$out/corpus"
  rm -f "$out/broken"
  if "$root/build-asan/tests/fuzz/fuzz_$target" "$out/corpus" \
      "$root/tests/fuzz/seeds/$target" "$root/tests/fuzz/known/$target" \
      -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
      -artifact_prefix="$out/" -print_final_stats=1 >"$out/log.txt" 2>&1; then
    echo "$target: $(grep -o 'Done [0-9]* runs' "$out/log.txt" | tail -1), nothing broke"
  else
    touch "$out/broken"
    echo "$target: BROKEN, see $out/log.txt and the input saved beside it"
  fi
}

[ "$1" = all ] && chosen=("${targets[@]}") || chosen=("$1")
for target in "${chosen[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "${FUZZ_PARALLEL:-1}" ]; do
    sleep 1
  done
  fuzz "$target" "$2" &
done
wait
for target in "${chosen[@]}"; do
  [ ! -e "build-asan/fuzz/$target/broken" ] || exit 1
done
