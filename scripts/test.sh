#!/usr/bin/env bash
# Sets up, builds and runs every test on Qt's offscreen platform.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BV_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
"$root/scripts/check-format.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
# Most tests wait (on worker threads, timers, child processes, the disk) rather than compute: twice
# as many jobs as cores keeps the cores busy. BV_TEST_JOBS overrides.
cores="$(nproc 2>/dev/null || echo 2)"
jobs="${BV_TEST_JOBS:-$((2 * cores))}"
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"
