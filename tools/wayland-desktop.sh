#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command on a Wayland desktop of its own: a headless sway, without XWayland, whose
# windows float where the compositor puts them, as on a pupil's Wayland desktop. The command
# gets WAYLAND_DISPLAY, a runtime folder of its own and the wayland platform, and no X
# display; sway ends with it, and its exit status is the script's.
#
#   tools/wayland-desktop.sh COMMAND [ARGUMENT...]
#   WAYLAND_DESKTOP_SCREEN=1366x768 tools/wayland-desktop.sh COMMAND    another screen size
#
# More like a pupil's sway, as the environment asks:
#   WAYLAND_DESKTOP_LAYOUT=tiled   windows tiled, sway's default, with sway's own borders and
#                                  title bars; floating, without borders, unless asked
#   WAYLAND_DESKTOP_BAR=top        sway's bar along the top of the screen
#   WAYLAND_DESKTOP_SCALE=1.5      the output's scale; the screen size is in device pixels,
#                                  1920x1080 at 1.5 is 1280 x 720 logical
#   WAYLAND_DESKTOP_SECOND_SCREEN=1024x768
#                                  a second output of that size in device pixels, at the same
#                                  scale, to the right of the first; the command's windows
#                                  open on it
# The command also gets DESKTOP_SHOWN_PART, a command that prints what shows of its active
# window (tools/shown-part.sh).
#
# sway refuses to run as root; run as root, the script starts it as the system's user
# nobody, which owns nothing else, and the command stays root.
set -euo pipefail
source "$(dirname "$0")/background.sh"

screen=${WAYLAND_DESKTOP_SCREEN:-1280x1024}
tools=$(cd "$(dirname "$0")" && pwd)
layout=${WAYLAND_DESKTOP_LAYOUT:-floating}
bar=${WAYLAND_DESKTOP_BAR:-}
scale=${WAYLAND_DESKTOP_SCALE:-1}
second=${WAYLAND_DESKTOP_SECOND_SCREEN:-}
compositor_dir=$(mktemp -d)
command_dir=$(mktemp -d)
remove_at_exit "$compositor_dir" "$command_dir"

as_compositor=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody: "$compositor_dir"
    as_compositor=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
{
    echo "xwayland disable"
    echo "output HEADLESS-1 resolution $screen position 0 0 scale $scale"
    if [ -n "$second" ]; then
        # Outputs stand side by side in logical pixels: the first is its width over its scale.
        left=$(awk -v w="${screen%x*}" -v s="$scale" 'BEGIN { printf "%d", w / s }')
        echo "output HEADLESS-2 resolution $second position $left 0 scale $scale"
    fi
    case $layout in
    floating)
        echo "default_border none"
        echo 'for_window [shell="xdg_shell"] floating enable'
        ;;
    tiled) ;;
    *)
        echo "wayland-desktop: WAYLAND_DESKTOP_LAYOUT is floating or tiled, not $layout" >&2
        exit 2
        ;;
    esac
    [ -z "$bar" ] || printf 'bar {\n    position %s\n}\n' "$bar"
} >"$compositor_dir/config"

outputs=1
[ -z "$second" ] || outputs=2

# The compositor's socket is the only one in its private runtime folder, so that desktops
# started side by side, as CTest does, never meet.
"${as_compositor[@]}" env -i PATH="$PATH" HOME="$compositor_dir" \
    XDG_RUNTIME_DIR="$compositor_dir" SWAYSOCK="$compositor_dir/ipc" \
    WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=$outputs WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 \
    sway --config "$compositor_dir/config" >"$compositor_dir/sway.log" 2>&1 &
stop_at_exit $!
# Ready when its outputs are there to show windows on.
output_ready() {
    swaymsg --socket "$compositor_dir/ipc" -t get_outputs 2>/dev/null | grep -q "HEADLESS-$outputs"
}
wait_until output_ready || true
socket=$(find "$compositor_dir" -maxdepth 1 -type s -name 'wayland-*' -print -quit)
if [ -z "$socket" ] || ! swaymsg --socket "$compositor_dir/ipc" -t get_outputs >/dev/null 2>&1; then
    cat "$compositor_dir/sway.log" >&2
    echo "wayland-desktop: sway did not start" >&2
    exit 1
fi
# New windows open on the focused output.
[ -z "$second" ] || swaymsg --socket "$compositor_dir/ipc" focus output HEADLESS-2 >/dev/null

unset DISPLAY
chmod 700 "$command_dir"
export WAYLAND_DISPLAY=$socket XDG_RUNTIME_DIR=$command_dir XDG_SESSION_TYPE=wayland \
    QT_QPA_PLATFORM=wayland SWAYSOCK="$compositor_dir/ipc" \
    DESKTOP_SHOWN_PART="$tools/shown-part.sh sway"
status=0
"$@" || status=$?
exit "$status"
