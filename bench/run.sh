#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the benchmarks and prints their table: the trainer against the toolkit's baselines,
# on Qt's offscreen platform and on a real X server (an Xvfb of its own, started with
# -noreset so that it does not reset between runs), plus instruction counts under callgrind.
# Builds what is needed first, and installs Xvfb and valgrind when they are missing.
#
#   bench/run.sh           the full rounds (a few minutes)
#   bench/run.sh --quick   a few rounds of each figure, to see that they all still work
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/install-missing.sh
install_missing xvfb xauth valgrind
tools/setup.sh build >/dev/null

rounds=(--rounds 30 --in-process-rounds 10 --callgrind-rounds 2)
if [ "${1:-}" = --quick ]; then
    rounds=(--rounds 3 --in-process-rounds 1 --callgrind-rounds 1)
fi

display=90
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.05
done

echo "$(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null)"
DISPLAY=":$display" build/bin/bench-run "${rounds[@]}" --platforms offscreen,xcb
