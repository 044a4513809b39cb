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
#   tools/shown-part.sh kwin     on tools/kwin-desktop.sh (its session bus and KWIN_DESKTOP_LOG)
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

# KWin: a script run in KWin (tools/kwin-script.sh) tells the active window's surface and the
# area that KWin keeps windows in, the screen less its panels; or the area alone. KWin 6
# takes the desktop itself where KWin 5 takes its number.
kwin_tells() {
    local what=$1
    source "$(dirname "$0")/kwin-script.sh"
    kwin_script "
const window = $kwin_active_window;
const area = workspace.clientArea(KWin.MaximizeArea, workspace.activeScreen, workspace.currentDesktop);
const box = window ? window.bufferGeometry : {x: 0, y: 0, width: 0, height: 0};
const answers = {
    area: [area.x, area.y, area.width, area.height].map(Math.round),
    window: [box.x, box.y, box.width, box.height, area.x, area.y, area.width, area.height].map(Math.round),
};
tell(answers['$what'].join(' '));"
}

shown_on_kwin() {
    local numbers
    numbers=$(kwin_tells window)
    # shellcheck disable=SC2086 # the numbers are separate arguments
    print_shown $numbers
}

# GNOME Shell: the focused window's frame, which for a window that draws its own title bar,
# as Qt's do here, is the part the program drew, and the work area of its monitor, the
# monitor less the top bar.
shown_on_gnome() {
    local numbers
    numbers=$(gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.gnome.Shell.Eval '(() => {
            const window = global.display.focus_window;
            if (!window)
                return "0 0 0 0 0 0 0 0";
            const f = window.get_frame_rect(), a = window.get_work_area_current_monitor();
            return [f.x, f.y, f.width, f.height, a.x, a.y, a.width, a.height].join(" ");
        })()' | sed -nE "s/^\(true, '\"([-0-9 ]+)\"'\)$/\1/p")
    [ -n "$numbers" ] || return 1
    # shellcheck disable=SC2086 # the numbers are separate arguments
    print_shown $numbers
}

case ${1:-} in
sway) shown_on_sway ;;
gnome) shown_on_gnome ;;
kwin) shown_on_kwin ;;
# The area alone, as the desktop script waits for its panel.
kwin-area) kwin_tells area ;;
*)
    echo "shown-part: which desktop? sway, gnome or kwin" >&2
    exit 2
    ;;
esac
