#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" --target brinvastel
exec "${BV_BUILD_DIR:-$root/build}/bin/brinvastel" "$@"
