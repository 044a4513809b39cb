#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sets the trainer up on Debian 12 or Ubuntu: installs the Debian packages that are missing,
# configures and builds in build/, then starts the trainer or runs every test.
#
#   tools/setup.sh run     install, build and start the trainer
#   tools/setup.sh test    install, build and run all tests
#   tools/setup.sh build   install and build only
set -euo pipefail

action=${1:-build}
case "$action" in
    build | test | run) ;;
    *)
        echo "usage: $0 [build|test|run]" >&2
        exit 2
        ;;
esac

cd "$(dirname "$0")/.."
source tools/install-missing.sh

install_missing "${project_packages[@]}"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
cmake --build build

case "$action" in
    test) ctest --test-dir build --output-on-failure -j "$(nproc)" ;;
    run) exec build/bin/learn-english ;;
esac
