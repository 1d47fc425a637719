#!/usr/bin/env bash
# Installs the Debian packages the build needs, and those named as arguments (scripts/fuzz.sh asks
# for clang); does nothing when they are all present.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config libsdl2-dev libopenal-dev libavformat-dev libavcodec-dev
  libavutil-dev libswresample-dev libgtest-dev libgmock-dev libbenchmark-dev clang-format "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
