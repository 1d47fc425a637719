#!/usr/bin/env bash
# Formats every C++ source file of the tree with clang-format and the tree's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files '*.cpp' '*.h' | xargs -P "$(nproc)" -n 20 clang-format -i
