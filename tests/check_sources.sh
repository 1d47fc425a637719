#!/usr/bin/env bash
# Fails when a source or header does not compile on its own, as the default build compiles it: the
# unity batches of CI hide a source that leans on what an earlier source of its batch included.
# Each source is only parsed, after a precompiled header of the standard library (and, for tests
# and benchmarks, GoogleTest and Google Benchmark), so that every project header it needs must
# still be its own include; each header is parsed as the only include of a file.
#
# Parsing the whole tree alone costs more than the rest of CI together, so CTest checks the files
# that the commits of the last four hours up to HEAD changed (a session's work); ALL=1 checks every
# file.
set -u
root=$1
compiler=${CXX:-c++}
jobs=${JOBS:-$(nproc)}
flags=(-std=c++20 -Wall -Wextra -Werror -Winvalid-pch -I"$root" $(pkg-config --cflags sdl2 openal libavformat libavcodec)
  -DBRINEMARK_TEST_SOURCE_DIR=\"\" -DBRINEMARK_SOURCE_DIR=\"\" -DBRINEMARK_UPDATE_LANGUAGE=12)
cd "$root" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

folders=(engine runtime ships economy seamap battle landbattle port portservices frontend game updater app tools fuzz
  tests bench)
tracked() { git ls-files "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}"; }
if [ "${ALL:-0}" = 1 ]; then
  files=$(tracked)
else
  since=$(($(git log -1 --format=%ct) - 4 * 3600))
  files=$(comm -12 <(git log --since=@"$since" --name-only --format= | sort -u) <(tracked | sort))
fi
if [ -z "$files" ]; then
  echo "0 passed, 0 failed"
  exit 0
fi

# The standard headers the tree includes, then the test frameworks' for the second header.
git ls-files '*.cpp' '*.h' | xargs grep -h '^#include <[a-z_]*>' | sort -u >"$work/std.h"
cp "$work/std.h" "$work/test.h"
printf '#include <gtest/gtest.h>\n#include <benchmark/benchmark.h>\n' >>"$work/test.h"
for header in std test; do
  "$compiler" "${flags[@]}" -x c++-header "$work/$header.h" -o "$work/$header.h.gch" || exit 1
done

compile() {
  case $1 in
  tests/*.h | bench/*.h) printf '#include "%s"\n' "$1" | "$compiler" "${flags[@]}" -fsyntax-only -include "$work/test.h" -x c++ - ;;
  *.h) printf '#include "%s"\n' "$1" | "$compiler" "${flags[@]}" -fsyntax-only -x c++ - ;;
  tests/* | bench/*) "$compiler" "${flags[@]}" -fsyntax-only -include "$work/test.h" "$1" ;;
  *) "$compiler" "${flags[@]}" -fsyntax-only -include "$work/std.h" "$1" ;;
  esac
}
check() { compile "$1" >/dev/null 2>&1 || echo "$1"; }
export -f compile check
export compiler work
failed=$(printf '%s\n' $files | xargs -P "$jobs" -I{} bash -c "$(declare -p flags); check {}")
total=$(printf '%s\n' $files | wc -l)
if [ -n "$failed" ]; then
  echo "Files that do not compile on their own:"
  for file in $failed; do
    echo "$file"
    compile "$file" 2>&1 | grep -m 3 'error:'
  done
  echo "$((total - $(echo "$failed" | wc -l))) passed, $(echo "$failed" | wc -l) failed"
  exit 1
fi
echo "$total passed, 0 failed"
