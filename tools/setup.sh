#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sets the trainer up on Debian 12 or 13, or Ubuntu 24.04 LTS or later, whose archives have
# the same package names: installs the Debian packages that are missing, configures and
# builds in build/, then starts the trainer or runs every test. Running
# needs only the program; the tests, the benchmarks and the tools are built, with the
# packages they need, by test and build-tests (CMake's BUILD_TESTING).
#
#   tools/setup.sh run           install what running needs, build and start the trainer
#   tools/setup.sh build         install what running needs and build the trainer only
#   tools/setup.sh test          install what the tests need as well, build all, run all tests
#   tools/setup.sh build-tests   install what the tests need as well and build all only
set -euo pipefail

action=${1:-build}
case "$action" in
    build | run) testing=OFF ;;
    test | build-tests) testing=ON ;;
    *)
        echo "usage: $0 [build|run|test|build-tests]" >&2
        exit 2
        ;;
esac

cd "$(dirname "$0")/.."
source tools/install-missing.sh

if [ "$testing" = ON ]; then
    install_missing "${run_packages[@]}" "${test_packages[@]}"
else
    install_missing "${run_packages[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DBUILD_TESTING="$testing" >/dev/null
cmake --build build

case "$action" in
    test) ctest --test-dir build --output-on-failure -j "$(nproc)" ;;
    run) exec build/bin/learn-english ;;
esac
