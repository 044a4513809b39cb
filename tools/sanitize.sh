#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds everything with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ and runs the whole test suite there, or the trainer itself with the options
# the tests give it. Any report fails the run; the only reports let through are the
# toolkit's own, listed with their reasons in tools/sanitizer-suppressions.txt.
#
#   tools/sanitize.sh [test]   build everything and run every test
#   tools/sanitize.sh run      build the trainer and start it
set -euo pipefail
action=${1:-test}
case "$action" in
    test | run) ;;
    *)
        echo "usage: $0 [test|run]" >&2
        exit 2
        ;;
esac
cd "$(dirname "$0")/.."
source tools/install-missing.sh
install_missing "${run_packages[@]}" "${test_packages[@]}"

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizer-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tools/sanitizer-suppressions.txt"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLEARN_ENGLISH_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
if [ "$action" = run ]; then
    cmake --build build-sanitize --target learn-english
    # As the tests on X run it (tests/support/windowtests.cmake): xkbcommon reads the keymap's names
    # with strndup from buffers that need no final NUL, which the strict string checks would
    # report at every start on an X server.
    if [ -n "${DISPLAY:-}" ]; then
        ASAN_OPTIONS=${ASAN_OPTIONS/strict_string_checks=1/strict_string_checks=0}
    fi
    exec build-sanitize/bin/learn-english
fi
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
