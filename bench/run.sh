#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the benchmarks and prints their table: the trainer against the toolkit's baselines,
# on Qt's offscreen platform and on a real X server (an Xvfb of its own at 96 dpi, started
# with -noreset so that it does not reset between runs, and with no window manager, so that
# bench-first-frame sees only the watched program's windows), plus instruction counts under
# callgrind (a count for each step, first in the table). Builds them first (with the tests,
# as they are built only with those), and installs Xvfb, valgrind and dbus-run-session when
# they are missing. Run as root, it also times starts after dropping the page cache.
#
#   bench/run.sh           the full rounds (a few minutes)
#   bench/run.sh --quick   a few rounds of each figure, to see that they all still work
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/install-missing.sh
source tools/xvfb.sh
install_missing xvfb xauth valgrind dbus-daemon
tools/setup.sh build-tests >/dev/null

rounds=(--rounds 30 --in-process-rounds 10 --callgrind-rounds 2 --outside-rounds 40
    --cold-rounds 8)
if [ "${1:-}" = --quick ]; then
    rounds=(--rounds 3 --in-process-rounds 1 --callgrind-rounds 1 --outside-rounds 3
        --cold-rounds 1)
fi

# A desktop session's own runtime directory, as the programs would have on a desktop.
work=$(mktemp -d)
chmod 700 "$work"
remove_at_exit "$work"
start_xvfb 1280x1024 "$work"
export DISPLAY=$xvfb_display

echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null)"
XDG_RUNTIME_DIR="$work" build/bin/bench-run "${rounds[@]}" --platforms offscreen,xcb
