#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Prints what the compositor shows of the active window, as "x y width height": the part of
# the window that lies on the screen and outside the desktop's panels and bars, in the
# window's own logical pixels, counted from the top-left corner of what the program drew of
# it (its client area, and above it the title bar where the program draws that itself, as
# Qt does on GNOME). Nothing shown prints "0 0 0 0". The desktop scripts name it, with their
# desktop, in DESKTOP_SHOWN_PART.
#
#   tools/shown-part.sh sway     on tools/wayland-desktop.sh (SWAYSOCK)
#   tools/shown-part.sh gnome    on tools/gnome-desktop.sh (its session bus)
#   tools/shown-part.sh kwin     on tools/kwin-desktop.sh (its session bus)
set -euo pipefail

# The part of the window at (x, y), width × height on the screen, that the area
# (ax, ay, aw, ah) shows, in the window's own pixels.
print_shown() {
    local x=$1 y=$2 w=$3 h=$4 ax=$5 ay=$6 aw=$7 ah=$8
    local left=$((x > ax ? x : ax)) top=$((y > ay ? y : ay))
    local right=$((x + w < ax + aw ? x + w : ax + aw))
    local bottom=$((y + h < ay + ah ? y + h : ay + ah))
    if ((right <= left || bottom <= top)); then
        echo "0 0 0 0"
    else
        echo "$((left - x)) $((top - y)) $((right - left)) $((bottom - top))"
    fi
}

# sway: the focused view's content box is its window_rect inside its rect. A tiled view's
# surface is cut to that box; a floating one's box follows the surface (its geometry), and
# the bar covers it. The area of the workspace is the output less the bar.
shown_on_sway() {
    local view area
    view=$(swaymsg -t get_tree | jq -r '
        [.. | objects | select(.focused == true and (.type == "con" or .type == "floating_con"))]
        | first // empty
        | [.rect.x + .window_rect.x, .rect.y + .window_rect.y,
           (if .type == "floating_con" then .geometry.width else .window_rect.width end),
           (if .type == "floating_con" then .geometry.height else .window_rect.height end)]
        | map(tostring) | join(" ")')
    area=$(swaymsg -t get_workspaces | jq -r '
        [.[] | select(.focused)] | first | [.rect.x, .rect.y, .rect.width, .rect.height]
        | map(tostring) | join(" ")')
    if [ -z "$view" ]; then
        echo "0 0 0 0"
        return
    fi
    # shellcheck disable=SC2086 # the numbers are separate arguments
    print_shown $view $area
}

case ${1:-} in
sway) shown_on_sway ;;
*)
    echo "shown-part: which desktop? sway, gnome or kwin" >&2
    exit 2
    ;;
esac
