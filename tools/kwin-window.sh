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
#   tools/kwin-window.sh caption     prints "width height caption": the size of its surface,
#                                    which tells the window, and what KWin shows in its title
#                                    bar (tools/kwin-desktop.sh names it in DESKTOP_CAPTION)
set -euo pipefail
source "$(dirname "$0")/kwin-script.sh"

# The frame of the window, title bar and borders included, is what a script moves; the surface
# lies inside it. What is told of the window, after what is done to it; and where no window is
# active, "none" or what is given instead.
tell_after() {
    kwin_script "
const window = $kwin_active_window;
if (window) {
    $1
    const box = window.bufferGeometry;
    tell($2);
} else {
    tell('${3:-none}');
}"
}
place='[box.x, box.y, box.width, box.height].map(Math.round).join(" ")'

case ${1:-} in
place) answer=$(tell_after '' "$place") ;;
move)
    answer=$(tell_after "
    const frame = window.frameGeometry, surface = window.bufferGeometry;
    window.frameGeometry = {x: ${2:?} + frame.x - surface.x, y: ${3:?} + frame.y - surface.y,
                            width: frame.width, height: frame.height};" "$place")
    ;;
caption)
    # No window, as between a hide and a show, is one of no size and no caption.
    answer=$(tell_after '' '[Math.round(box.width), Math.round(box.height), window.caption].join(" ")' '0 0')
    ;;
*)
    echo "kwin-window: place, move X Y, or caption" >&2
    exit 2
    ;;
esac
if [ "$answer" = none ]; then
    echo "kwin-window: no window is active" >&2
    exit 1
fi
echo "$answer"
