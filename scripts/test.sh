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
# Under the users' own locale: a Bulgarian desktop writes decimals with a comma, and every number
# the program reads or writes must come out the same there (the tests that mean another locale set
# it themselves).
(cd "$build" && LC_ALL=bg_BG.UTF-8 ctest --output-on-failure -j "$jobs" "$@") || status=$?

# The CSV import's window tests, the list rows' shared text blocks and the lists' column layouts
# once more under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their own
# with only those programs and the libraries they link: a menu deleted under the operator's key, a
# row text read after its block went, a call through a list being destroyed, or any other use of
# freed memory or undefined behaviour, fails here. The million rows' memory is measured in the main
# build only. scripts/test-sanitized.sh runs every test so.
# shellcheck source=scripts/sanitizers.sh
. "$root/scripts/sanitizers.sh"
build_sanitized --target csv_import_tests widgets_tests
# These stay under the C library's own locale, so that both locales are run on every change.
LC_ALL=C "$san_build/bin/csv_import_tests" \
  --gtest_filter='CsvImportDialogTest.*:ItemsCsvRegisterTest.*:-*Million*' || status=$?
LC_ALL=C "$san_build/bin/widgets_tests" \
  --gtest_filter='ListRow*:CSortedListCtrl*:ListLayoutTest.*:ColumnChooserTest.*:ChildSignals*' || status=$?
exit "$status"
