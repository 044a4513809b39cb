#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Static analysis of our own sources: clang-tidy with the checks in .clang-tidy, over the
# compile commands of build/, and cppcheck. Installs both when they are missing. Fails at
# the first report.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/install-missing.sh
install_missing clang-tidy cppcheck

# The compile commands of everything, the tests, benchmarks and tools too.
tools/setup.sh build-tests >/dev/null

echo "clang-tidy: $(git ls-files '*.cpp' | wc -l) files"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! git ls-files -z '*.cpp' | xargs -0 -P "$(nproc)" -n 2 clang-tidy -p build --quiet >"$log" 2>&1; then
    grep -vE '^[0-9]+ warnings? generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter' "$log"
    echo "clang-tidy found faults (above)" >&2
    exit 1
fi

echo "cppcheck"
cppcheck --enable=warning,performance,portability --std=c++20 --library=qt --library=googletest \
    -I vocabulary -I exercise -I ui -I tests/exercise -I tests/support -I tests/design -I tests/widgets -I tests/accessibility -I tests/desktop -I tests/windows \
    --suppress=missingIncludeSystem --inline-suppr --error-exitcode=1 --quiet \
    vocabulary exercise ui tests tools
echo "Static analysis found nothing."
