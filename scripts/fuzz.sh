#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build/fuzz and runs each for a while, starting from its seed corpus:
#
#   bash scripts/fuzz.sh [seconds per target (default 60)] [format ...]
#
# Formats are the names of fuzz/<format>_fuzz.cpp (bmp, sprite_bank, ...); all of them by default.
# The corpus a run grows stays in build/fuzz/corpus/<format>; an input that makes a target fail is
# kept in build/fuzz/crashes/<format>/. Once the fault is mended, copy that input into
# fuzz/corpus/<format> so that the replay in scripts/test.sh keeps checking it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh clang
seconds=${1:-60}
[ $# -gt 0 ] && shift
formats=("$@")
if [ ${#formats[@]} -eq 0 ]; then
  for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" .cpp)
    formats+=("${name%_fuzz}")
  done
fi

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DBRINEMARK_FUZZ=ON -DBRINEMARK_BENCH=OFF
cmake --build build/fuzz -j "$(nproc)" --target fuzz_targets

failed=()
for format in "${formats[@]}"; do
  corpus=build/fuzz/corpus/$format
  crashes=build/fuzz/crashes/$format
  mkdir -p "$corpus" "$crashes"
  echo "== $format: ${seconds}s"
  # A target's leak suppressions (fuzz/<format>_fuzz.supp) name leaks of the libraries it drives;
  # those keep no frame pointers, so only the slow unwinder reaches the frames named.
  suppressions=fuzz/${format}_fuzz.supp
  lsan_options=""
  [ -f "$suppressions" ] && lsan_options="fast_unwind_on_malloc=0:suppressions=$PWD/$suppressions"
  # One process a target: no other process adds to its corpus, so it never reads the corpus folder
  # back (which hashes every input again, a megabyte each for the saved games).
  if ! LSAN_OPTIONS="$lsan_options" build/fuzz/fuzz/"${format}_fuzz" "$corpus" fuzz/corpus/"$format" -max_total_time="$seconds" \
      -artifact_prefix="$crashes/" -print_final_stats=1 -rss_limit_mb=2048 -reload=0; then
    failed+=("$format")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]} (inputs in build/fuzz/crashes/)"
  exit 1
fi
echo "every target ran ${seconds}s without a fault"
