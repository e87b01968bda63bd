#!/usr/bin/env bash
# Installs every Debian package the build, the game, the tests, the end-to-end
# run and the data generators need. Idempotent: quick when nothing is missing.
set -euo pipefail

packages=(
  # build and tests; stress-ng loads the machine to show the tests hold on a busy one
  build-essential cmake pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev stress-ng
  # the sanitizer build and the readers' fuzz targets (libFuzzer, ASan, UBSan)
  clang libclang-rt-14-dev
  # platform layer
  libsdl2-dev libsdl2-image-dev libopenal-dev libsndfile1-dev libcurl4-openssl-dev
  # data, saves, callbacks, cover images
  libtinyxml-dev libboost-dev libboost-serialization-dev cimg-dev libjpeg-dev
  # end-to-end run under a virtual display
  xvfb xauth openbox xdotool wmctrl x11-utils imagemagick
  # idle, start-up and memory benchmark (bench/idle_vs_bare.sh)
  libx11-dev libxdamage-dev
  # data generators
  python3 python3-pil librsvg2-bin sox libsox-fmt-all vorbis-tools
  fonts-dejavu-core fonts-liberation2 fonts-cantarell
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
