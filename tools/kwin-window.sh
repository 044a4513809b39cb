#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Tells where KWin shows the active window, or moves it: the place of the surface that the
# program drew, "x y width height" on the screen, in logical pixels, as Qt counts a widget's
# place in its window. For the tests that send input to places on KWin's screen, on
# tools/kwin-desktop.sh (its session bus and KWIN_DESKTOP_LOG).
#
#   tools/kwin-window.sh place       prints the active window's place
#   tools/kwin-window.sh move X Y    moves it so that its surface begins at X, Y, and prints
#                                    its place then
set -euo pipefail
source "$(dirname "$0")/kwin-script.sh"

# The frame of the window, title bar and borders included, is what a script moves; the surface
# lies inside it.
place_after() {
    kwin_script "
const window = $kwin_active_window;
if (window) {
    $1
    const box = window.bufferGeometry;
    tell([box.x, box.y, box.width, box.height].map(Math.round).join(' '));
} else {
    tell('none');
}"
}

case ${1:-} in
place) answer=$(place_after '') ;;
move)
    answer=$(place_after "
    const frame = window.frameGeometry, surface = window.bufferGeometry;
    window.frameGeometry = {x: ${2:?} + frame.x - surface.x, y: ${3:?} + frame.y - surface.y,
                            width: frame.width, height: frame.height};")
    ;;
*)
    echo "kwin-window: place, or move X Y" >&2
    exit 2
    ;;
esac
if [ "$answer" = none ]; then
    echo "kwin-window: no window is active" >&2
    exit 1
fi
echo "$answer"
