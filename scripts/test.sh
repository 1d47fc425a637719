#!/usr/bin/env bash
# Builds everything and runs all tests: one build under AddressSanitizer and
# UndefinedBehaviorSanitizer with warnings as errors, which runs every test, the fuzz corpora's
# replay and each benchmark once, then the threaded tests alone under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Each engine and game folder compiled as a few unity sources: most of the run is compiling.
fast=(-DBRINEMARK_UNITY=ON)

# One build serves every run but the thread checker's: a second, unsanitized build of the same
# sources would cost as much again and find nothing this one misses.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINEMARK_WERROR=ON "${fast[@]}" \
  -DBRINEMARK_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build/sanitize -j "$jobs" --output-on-failure --timeout 1200
# Every benchmark once, briefly, in one process: none may trip over what another left behind.
build/sanitize/bench/brinemark_bench --benchmark_min_time=0.01
unset ASAN_OPTIONS UBSAN_OPTIONS

# Only the tests in *_thread_test.cpp files, and what they link.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRINEMARK_WERROR=ON "${fast[@]}" \
  -DBRINEMARK_TSAN=ON -DBRINEMARK_BENCH=OFF
cmake --build build/tsan -j "$jobs" --target thread_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir build/tsan -j "$jobs" -L threads --output-on-failure --timeout 1200
