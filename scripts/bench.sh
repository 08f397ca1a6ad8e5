#!/usr/bin/env bash
# Sets up, builds and runs every benchmark; extra arguments go to each benchmark program
# (e.g. --benchmark_filter=Qtty). Large generated data is kept under $BV_BENCH_DATA
# (default: build/bench-data) and made again only when missing. Each program writes its results as
# JSON under $BV_BENCH_RESULTS (default: build/bench-results); the run ends with the table of the
# figures listed in bench/figures.tsv.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BV_BUILD_DIR:-$root/build}"
export BV_BENCH_DATA="${BV_BENCH_DATA:-$build/bench-data}"
results="${BV_BENCH_RESULTS:-$build/bench-results}"
mkdir -p "$BV_BENCH_DATA" "$results"
rm -f "$results"/*.json
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
status=0
for program in "$build"/bench/*; do
  [ -x "$program" ] && [ -f "$program" ] || continue
  name="$(basename "$program")"
  echo "== $name"
  "$program" --benchmark_out="$results/$name.json" --benchmark_out_format=json "$@" || status=1
done
echo "== figures"
python3 "$root/scripts/bench_table.py" "$root/bench/figures.tsv" "$results" || status=1
exit $status
