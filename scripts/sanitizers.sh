# shellcheck shell=bash
# Sourced by test.sh and test-sanitized.sh (after they set `root` and `build`): the build folder
# with AddressSanitizer and UndefinedBehaviorSanitizer together, and how their findings end a run.
# Every finding ends its program with an error (the build adds -fno-sanitize-recover=all; the
# options below say so again for a folder configured otherwise) and prints its stack.
: "${root:?}" "${build:?}"
san_build="${BV_SAN_BUILD_DIR:-$build-san}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"

# Builds the targets given (every target without one) into the sanitized folder, at -O1 and
# through ccache like the main build.
build_sanitized() {
  BV_BUILD_DIR="$san_build" BV_CMAKE_ARGS="-DBV_SANITIZE=address,undefined -DBV_BUILD_BENCH=OFF" \
    "$root/scripts/build.sh" "$@"
}
