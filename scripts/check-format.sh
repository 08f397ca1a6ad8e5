#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from .clang-format's layout (clang-format -i mends it).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
