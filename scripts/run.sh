#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it. Extra arguments go to the program
# (for example --windowed). Without BRINEMARK_DIR the game runs on the demo game folder, written
# once under build/release/demo by our own writers (again whenever the writer changes).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Unity sources as CI builds them: the first build is quicker, and it is the build CI has checked.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINEMARK_UNITY=ON
if [[ -z "${BRINEMARK_DIR:-}" ]]; then
  cmake --build build/release -j "$(nproc)" --target Brinemark brinemark_demo_data
  demo=build/release/demo
  stamp=$demo/.written
  if [[ ! -f $stamp || build/release/tools/brinemark_demo_data -nt $stamp ]]; then
    build/release/tools/brinemark_demo_data "$demo"
    touch "$stamp"
  fi
  export BRINEMARK_DIR="$PWD/$demo"
else
  cmake --build build/release -j "$(nproc)" --target Brinemark
fi
exec build/release/app/Brinemark "$@"
