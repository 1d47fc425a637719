#!/usr/bin/env bash
# Fails when a source file does not compile on its own, as the default build compiles it: the
# unity batches of CI hide a source that leans on what an earlier source of its batch included.
# Each source is only parsed, after a precompiled header of the standard library (and, for tests
# and benchmarks, GoogleTest and Google Benchmark), so that every project header it needs must
# still be its own include.
set -u
root=$1
compiler=${CXX:-c++}
jobs=${JOBS:-$(nproc)}
flags=(-std=c++20 -Wall -Wextra -Werror -Winvalid-pch -I"$root" $(pkg-config --cflags sdl2 openal libavformat libavcodec)
  -DBRINEMARK_TEST_SOURCE_DIR=\"\" -DBRINEMARK_SOURCE_DIR=\"\" -DBRINEMARK_UPDATE_LANGUAGE=12)
cd "$root" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The standard headers the tree includes, then the test frameworks' for the second header.
git ls-files '*.cpp' '*.h' | xargs grep -h '^#include <[a-z_]*>' | sort -u >"$work/std.h"
cp "$work/std.h" "$work/test.h"
printf '#include <gtest/gtest.h>\n#include <benchmark/benchmark.h>\n' >>"$work/test.h"
for header in std test; do
  "$compiler" "${flags[@]}" -x c++-header "$work/$header.h" -o "$work/$header.h.gch" || exit 1
done

sources=$(git ls-files 'engine/*.cpp' 'runtime/*.cpp' 'ships/*.cpp' 'economy/*.cpp' 'seamap/*.cpp' 'battle/*.cpp' \
  'landbattle/*.cpp' 'port/*.cpp' 'portservices/*.cpp' 'frontend/*.cpp' 'game/*.cpp' 'updater/*.cpp' 'app/*.cpp' \
  'tools/*.cpp' 'fuzz/*.cpp' 'tests/*.cpp' 'bench/*.cpp')
compile() {
  local header=std
  case $1 in tests/* | bench/*) header=test ;; esac
  "$compiler" "${flags[@]}" -fsyntax-only -include "$work/$header.h" "$1"
}
check() { compile "$1" >/dev/null 2>&1 || echo "$1"; }
export -f compile check
export compiler work
failed=$(printf '%s\n' $sources | xargs -P "$jobs" -I{} bash -c "$(declare -p flags); check {}")
total=$(printf '%s\n' $sources | wc -l)
if [ -n "$failed" ]; then
  echo "Sources that do not compile on their own:"
  for source in $failed; do
    echo "$source"
    compile "$source" 2>&1 | grep -m 3 'error:'
  done
  echo "$((total - $(echo "$failed" | wc -l))) passed, $(echo "$failed" | wc -l) failed"
  exit 1
fi
echo "$total passed, 0 failed"
