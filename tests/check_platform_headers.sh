#!/usr/bin/env bash
# Fails when a source file outside engine/platform includes an SDL, OpenAL or FFmpeg header.
set -u
root=$1
hits=$(cd "$root" && grep -rnE '#include\s*[<"](SDL|AL/|libav|libsw)' \
  --include='*.cpp' --include='*.h' . | grep -v '^\./engine/platform/' | grep -v '^\./build')
if [ -n "$hits" ]; then
  echo "platform headers included outside engine/platform:"
  echo "$hits"
  exit 1
fi
echo "1 passed, 0 failed"
