#!/usr/bin/env bash
# Fails when a source file differs from what clang-format makes of it (.clang-format at the top),
# naming the files; `bash scripts/format.sh` formats them.
set -u
cd "$1" || exit 1
files=$(git ls-files '*.cpp' '*.h')
bad=$(printf '%s\n' $files | xargs -P "$(nproc)" -n 20 clang-format --dry-run --Werror 2>&1 | grep -oE '^[^:]+\.(cpp|h)' | sort -u)
total=$(printf '%s\n' $files | wc -l)
if [ -n "$bad" ]; then
  echo "Files not formatted:"
  echo "$bad"
  echo "$((total - $(echo "$bad" | wc -l))) passed, $(echo "$bad" | wc -l) failed"
  exit 1
fi
echo "$total passed, 0 failed"
