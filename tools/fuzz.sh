#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Fuzzes the reader of what the sound server sends the player: builds its libFuzzer target
# with clang, AddressSanitizer and UBSan in build-fuzz/, and runs it for FUZZ_SECONDS
# seconds (30 unless set) from the kept corpus, tests/sound/pulseprotocol-corpus/. The
# inputs it finds that reach new code are kept in build-fuzz/found/, to be merged into the
# corpus by hand (doc/testing.md); a crash or a broken promise fails the run, and its input
# is saved in build-fuzz/ as crash-*. Installs clang and its runtime when they are missing.
#
#   tools/fuzz.sh [LIBFUZZER-OPTION...]     e.g. -fork=8 for eight processes at once
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/install-missing.sh
# The whole project is configured, though the target alone is built.
install_missing "${run_packages[@]}" "${test_packages[@]}" clang libclang-rt-dev

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLEARN_ENGLISH_FUZZ=ON \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build-fuzz --target pulseprotocol_fuzz

# libFuzzer says a line for each input it keeps: the log holds them, and is shown where the
# run fails, its end with the report and the name of the input saved.
mkdir -p build-fuzz/found
log=build-fuzz/fuzz.log
echo "Fuzzing the sound server's reader for ${FUZZ_SECONDS:-30} s"
if ! build-fuzz/bin/pulseprotocol_fuzz -max_total_time="${FUZZ_SECONDS:-30}" \
    -artifact_prefix=build-fuzz/ "$@" build-fuzz/found tests/sound/pulseprotocol-corpus \
    >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "fuzz: the reader failed (above); the whole log is $log" >&2
    exit 1
fi
# The last of its status lines: the inputs run, the edges of the code reached, inputs a second.
grep -E '^#[0-9]+' "$log" | tail -n 1
