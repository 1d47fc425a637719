#!/usr/bin/env bash
# Fails when engine/platform includes anything of the engine above it or of the game: the
# back-ends may use the core only.
set -u
root=$1
hits=$(cd "$root" && grep -rnE '#include\s*"' --include='*.cpp' --include='*.h' engine/platform \
  | grep -vE '#include\s*"engine/(platform|core)/')
if [ -n "$hits" ]; then
  echo "engine/platform includes code above it:"
  echo "$hits"
  exit 1
fi
echo "1 passed, 0 failed"
