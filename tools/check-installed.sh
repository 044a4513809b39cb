#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks the installed trainer as a user meets it: the binary is hardened, the program
# starts on a real X server (Xvfb) and shows its menu, and a click on the finish button
# ends it with status 0. Installs the tools it needs when they are missing.
#
#   tools/check-installed.sh [PROGRAM]     default: learn-english from PATH
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/install-missing.sh
install_missing devscripts xvfb xauth xdotool

program=$(command -v "${1:-learn-english}")

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24" "$0" "$program"
fi

# Debian 12's C start-up files carry no control-flow-protection marks, so no program linked
# there can pass that one check; the others must all pass. Branch protection is AArch64's:
# devscripts 2.25 (Debian 13) asks for it on every architecture, and 2.23 knows no such check.
skip=(--nocfprotection)
if [ "$(dpkg --print-architecture)" != arm64 ] && [[ $(hardening-check --help) == *--nobranchprotection* ]]; then
    skip+=(--nobranchprotection)
fi
hardening-check "${skip[@]}" "$program"

title="Изучи английский язык"
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n 1)
geometry=$(xdotool getwindowgeometry --shell "$window")
eval "$geometry"
echo "The menu \"$(xdotool getwindowname "$window")\" is shown, ${WIDTH}x${HEIGHT} pixels"
# 8070 x 5415 twips at 96 dpi.
[ "$WIDTH" = 538 ] && [ "$HEIGHT" = 361 ]

# The middle of the finish button: 4800 + 2295 / 2 and 4440 + 735 / 2 twips.
xdotool mousemove --window "$window" 396 320 click 1
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the finish button did not end the program" >&2
    exit 1
fi
wait "$pid"
echo "The finish button ended the program."
