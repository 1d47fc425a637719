#!/usr/bin/env bash
# Builds everything and runs all tests: a normal build with warnings as errors, then the same
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, then the threaded tests alone
# under ThreadSanitizer. Both of the first two builds also replay every fuzz target's corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Each engine and game folder compiled as a few unity sources: most of the run is compiling.
fast=(-DBRINEMARK_UNITY=ON)

# Optimised as the game is, without debug information: it costs build time and tests need none.
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINEMARK_WERROR=ON "${fast[@]}" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG"
cmake --build build/release -j "$jobs"
ctest --test-dir build/release -j "$jobs" --output-on-failure --timeout 600
# Every benchmark once, briefly, in one process: none may trip over what another left behind.
build/release/bench/brinemark_bench --benchmark_min_time=0.01

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINEMARK_WERROR=ON "${fast[@]}" \
  -DBRINEMARK_SANITIZE=ON -DBRINEMARK_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/sanitize -j "$jobs" --output-on-failure --timeout 1200

# Only the tests in *_thread_test.cpp files, and what they link (unoptimised: quicker to build).
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINEMARK_WERROR=ON "${fast[@]}" \
  -DBRINEMARK_TSAN=ON -DBRINEMARK_BENCH=OFF
cmake --build build/tsan -j "$jobs" --target thread_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build/tsan -j "$jobs" -L threads --output-on-failure --timeout 1200
