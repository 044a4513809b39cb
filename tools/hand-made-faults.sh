#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Measures the tests' strength: applies each hand-made fault of tools/faults/ to the working
# tree in turn, builds, runs the whole suite, takes the fault out again, and says which
# test caught it. A fault that no test catches survives, and so does one that no longer
# applies or builds: each needs a test, or a patch made anew. Ends with status 1 if any
# survived. Works in the project's own tree and build/, which it leaves built as it found it.
#
#   tools/hand-made-faults.sh [tools/faults/FAULT.patch...]     default: every fault
#
# Each fault is a patch as `git diff` writes it, after a paragraph whose first line says what
# the slip is and what a pupil would meet. FAULTS_JOBS sets the suite's parallel jobs
# (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."

if (($# == 0)); then
    set -- tools/faults/*.patch
fi
jobs=${FAULTS_JOBS:-$(nproc)}
log=$(mktemp -d)
applied=""
restore() {
    if [ -n "$applied" ]; then
        git apply -R "$applied"
        applied=""
    fi
}
trap 'restore; rm -rf "$log"' EXIT
trap 'exit 130' INT TERM

tools/setup.sh build-tests >/dev/null

survivors=()
started=$SECONDS
for fault in "$@"; do
    name=$(basename "$fault" .patch)
    what=$(sed -n '/^$/q;p' "$fault" | paste -sd " ")
    if ! git apply "$fault" 2>"$log/apply"; then
        echo "DOES NOT APPLY  $name: $(head -n 1 "$log/apply")"
        survivors+=("$name")
        continue
    fi
    applied=$fault
    if ! cmake --build build >"$log/build" 2>&1; then
        echo "DOES NOT BUILD  $name: $(grep -m 1 'error' "$log/build" || tail -n 1 "$log/build")"
        survivors+=("$name")
        restore
        continue
    fi
    # The first failure is enough; a hang ends at the timeout.
    rm -f build/Testing/Temporary/LastTestsFailed.log
    ctest --test-dir build -j "$jobs" --stop-on-failure --timeout 300 >"$log/tests" 2>&1 || true
    failed=build/Testing/Temporary/LastTestsFailed.log
    if [ -s "$failed" ]; then
        count=$(wc -l <"$failed")
        tests=$(cut -d: -f2 "$failed" | head -n 3 | paste -sd " ")
        if ((count > 3)); then
            tests+=" and $((count - 3)) more"
        fi
        echo "caught          $name: by $tests"
    else
        echo "SURVIVED        $name: $what"
        survivors+=("$name")
    fi
    restore
done

cmake --build build >/dev/null
echo "hand-made-faults: $(($# - ${#survivors[@]})) of $# caught in $((SECONDS - started)) s"
if ((${#survivors[@]} > 0)); then
    echo "hand-made-faults: not caught: ${survivors[*]}" >&2
    exit 1
fi
