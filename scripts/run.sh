#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Extra arguments go to the program
# (for example --windowed).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "$(nproc)" --target Brinemark
exec build/release/app/Brinemark "$@"
