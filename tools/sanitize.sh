#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds everything with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ and runs the whole test suite there. Any report fails the run; the only
# reports let through are the toolkit's own, listed with their reasons in
# tools/sanitizer-suppressions.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/install-missing.sh
install_missing "${run_packages[@]}" "${test_packages[@]}"

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitizer-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$PWD/tools/sanitizer-suppressions.txt"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DLEARN_ENGLISH_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-sanitize
ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
