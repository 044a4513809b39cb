#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command on an X desktop of its own, as a pupil's is: an Xvfb on the first free
# display, at 96 dpi, with the openbox window manager managing it, and a session bus. The
# command gets DISPLAY, the bus and the xcb platform; Xvfb, openbox and the bus end with it,
# and its exit status is the script's.
#
#   tools/x-desktop.sh COMMAND [ARGUMENT...]
#   X_DESKTOP_SCREEN=1366x768 tools/x-desktop.sh COMMAND    another screen size
#   X_DESKTOP_MONITORS="1366x768 1024x768" tools/x-desktop.sh COMMAND
#       monitors side by side, as a laptop and a projector to its right: the first at the
#       left and primary, each next one to the right of the one before, their tops level
set -euo pipefail
source "$(dirname "$0")/xvfb.sh"

screen=${X_DESKTOP_SCREEN:-1280x1024}
# The monitors share one framebuffer, as wide as all of them and as high as the highest;
# RandR then cuts it into monitors, which Qt reports as screens and openbox places,
# maximises and keeps windows on one by one.
read -r -a monitors <<<"${X_DESKTOP_MONITORS:-}"
if [ "${#monitors[@]}" -gt 0 ]; then
    width=0 height=0
    for monitor in "${monitors[@]}"; do
        width=$((width + ${monitor%x*}))
        height=$((height > ${monitor#*x} ? height : ${monitor#*x}))
    done
    screen=${width}x${height}
fi
work=$(mktemp -d)
remove_at_exit "$work"

start_xvfb "$screen" "$work"
export DISPLAY=$xvfb_display

# Each monitor named by its number, its size in millimetres at the server's 96 dpi. The
# first takes the server's only output, which would otherwise stay a monitor of its own
# over the whole framebuffer.
left=0 number=0
for monitor in "${monitors[@]}"; do
    number=$((number + 1))
    w=${monitor%x*} h=${monitor#*x} output=none name=monitor$number
    if [ "$number" = 1 ]; then
        output=$(xrandr --query | awk '/ connected/ { print $1; exit }')
        name="*$name" # primary
    fi
    xrandr --setmonitor "$name" "$w/$((w * 254 / 960))x$h/$((h * 254 / 960))+$left+0" "$output" >/dev/null
    left=$((left + w))
done

# A window mapped before the window manager runs would stay unmanaged: wait until openbox
# has announced itself on the root window.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
stop_at_exit $!
announced() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
if ! wait_until announced; then
    cat "$work/openbox.log" >&2
    echo "x-desktop: openbox did not start" >&2
    exit 1
fi

unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb XDG_SESSION_TYPE=x11
# Every desktop session has its bus. Without one, libdbus would try to start one through
# dbus-launch on the X display, and where that is missing it loses a buffer in its failure
# path. The bus is the desktop's own, not the caller's: what the command starts on it ends
# with it.
bus=()
if command -v dbus-run-session >/dev/null; then
    bus=(dbus-run-session --)
fi
status=0
"${bus[@]}" "$@" || status=$?
exit "$status"
