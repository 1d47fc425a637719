#!/usr/bin/env bash
# Fails when a header of the engine, the game, the updater or the tools does not compile on its
# own: each is compiled alone, as the first and only include of a file.
set -u
root=$1
compiler=${CXX:-c++}
flags=(-std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$root" $(pkg-config --cflags sdl2 openal libavformat libavcodec))
cd "$root" || exit 1
headers=$(git ls-files 'engine/*.h' 'runtime/*.h' 'ships/*.h' 'economy/*.h' 'seamap/*.h' 'battle/*.h' \
  'landbattle/*.h' 'port/*.h' 'portservices/*.h' 'frontend/*.h' 'game/*.h' 'updater/*.h' 'tools/*.h')
check() { printf '#include "%s"\n' "$1" | "$compiler" "${flags[@]}" -x c++ - -o /dev/null >/dev/null 2>&1 || echo "$1"; }
export -f check
export compiler
failed=$(printf '%s\n' $headers | xargs -P "$(nproc)" -I{} bash -c "$(declare -p flags); check {}")
total=$(printf '%s\n' $headers | wc -l)
if [ -n "$failed" ]; then
  echo "Headers that do not compile on their own:"
  echo "$failed"
  echo "$((total - $(echo "$failed" | wc -l))) passed, $(echo "$failed" | wc -l) failed"
  exit 1
fi
echo "$total passed, 0 failed"
