#!/usr/bin/env bash
# Builds every test program with AddressSanitizer and UndefinedBehaviorSanitizer together (in
# build-san beside the main build folder, or $BV_SAN_BUILD_DIR) and runs the whole suite there on
# Qt's offscreen platform; any finding fails its test. The million rows' memory tests stay out (the
# sanitizers' own memory would dwarf what they measure). Arguments go to ctest. Not part of CI: a
# sanitized build and run take far longer than the test command.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BV_BUILD_DIR:-$root/build}"
"$root/scripts/setup.sh"
# shellcheck source=scripts/sanitizers.sh
. "$root/scripts/sanitizers.sh"
# shellcheck disable=SC2119 # no target: every one
build_sanitized
export QT_QPA_PLATFORM=offscreen
cores="$(nproc 2>/dev/null || echo 2)"
jobs="${BV_TEST_JOBS:-$((2 * cores))}"
cd "$san_build" && exec ctest --output-on-failure -j "$jobs" -E '\.AMillion' "$@"
