#!/usr/bin/env bash
# Configures and builds everything into build/ (or $BV_BUILD_DIR). BV_CMAKE_ARGS: further options
# of a first configuration, separated by blanks. BV_BUILD_JOBS: parallel compile jobs (default: the cores).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BV_BUILD_DIR:-$root/build}"

# ccache hits across fresh clones only with these two.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"

jobs="${BV_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
if [ ! -f "$build/build.ninja" ]; then
  # shellcheck disable=SC2086 # the options are split at blanks on purpose
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BV_BUILD_TYPE:-RelWithDebInfo}" ${BV_CMAKE_ARGS:-} >/dev/null
fi
cmake --build "$build" -j "$jobs" "$@"
