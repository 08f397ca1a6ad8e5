#!/usr/bin/env bash
# Sets up, builds and runs every benchmark; extra arguments go to each benchmark program
# (e.g. --benchmark_filter=Qtty). Large generated data is kept under $BV_BENCH_DATA
# (default: build/bench-data) and made again only when missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BV_BUILD_DIR:-$root/build}"
export BV_BENCH_DATA="${BV_BENCH_DATA:-$build/bench-data}"
mkdir -p "$BV_BENCH_DATA"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
status=0
for program in "$build"/bench/*; do
  [ -x "$program" ] && [ -f "$program" ] || continue
  echo "== $(basename "$program")"
  "$program" "$@" || status=1
done
exit $status
