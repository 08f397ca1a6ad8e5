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
status=0
(cd "$build" && ctest --output-on-failure -j "$jobs" "$@") || status=$?

# The CSV import's window tests and the list rows' shared text blocks once more under
# AddressSanitizer, in a build folder of their own with only those programs and the libraries they
# link (at -O1, through ccache like the main build): a menu deleted under the operator's key, a row
# text read after its block went, or any other use of freed memory, fails here. The million rows'
# memory is measured in the main build only.
asan_build="${BV_ASAN_BUILD_DIR:-$build-asan}"
BV_BUILD_DIR="$asan_build" BV_CMAKE_ARGS="-DBV_SANITIZE=address -DBV_BUILD_BENCH=OFF" \
  "$root/scripts/build.sh" --target csv_import_tests widgets_tests
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
"$asan_build/bin/csv_import_tests" \
  --gtest_filter='CsvImportDialogTest.*:ItemsCsvRegisterTest.*:-*Million*' || status=$?
"$asan_build/bin/widgets_tests" --gtest_filter='ListRow*:CSortedListCtrl*' || status=$?
exit "$status"
