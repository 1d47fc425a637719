#!/usr/bin/env bash
# A long random-input run of the program on the demo folder, with the world's invariants checked
# as it goes: bash scripts/random_run.sh SEED FRAMES [BUILD_FOLDER]
# (build/release by default; give build/sanitize for the AddressSanitizer build). A broken
# invariant is reported with the seed and the frame where it broke.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: bash scripts/random_run.sh SEED FRAMES [BUILD_FOLDER]" >&2
    exit 2
fi
cd "$(dirname "$0")/.."
build="${3:-build/release}"
cmake --build "$build" --target test_runtime
BRINEMARK_RANDOM_SEED="$1" BRINEMARK_RANDOM_FRAMES="$2" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$build/tests/runtime/test_runtime" --gtest_filter='RandomRun.*'
