#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command on a GNOME desktop of its own: a headless GNOME Shell 43 on Wayland, its top
# bar along the top of one virtual monitor, as on a pupil's GNOME. The command gets
# WAYLAND_DISPLAY, the shell's session bus, a runtime folder of its own, the wayland platform
# and DESKTOP_SHOWN_PART (tools/shown-part.sh); the shell ends with it, and its exit status
# is the script's.
#
#   tools/gnome-desktop.sh COMMAND [ARGUMENT...]
#   GNOME_DESKTOP_SCREEN=1366x768   the monitor's size in device pixels, 1280x1024 unless asked
#   GNOME_DESKTOP_SCALE=1.5         its scale, 1 unless asked: 1920x1080 at 1.5 is 1280 x 720
#                                   logical pixels, through mutter's fractional scaling
#
# The shell runs as root in mount, network and process namespaces of its own, so that all it
# starts ends with the script, with a /tmp, a /run/systemd and an empty system bus of its
# own, so that it meets no other session, display or system service; it starts no Xwayland.
# A small extension of the shell's, made here, lets the shell be asked about its windows
# (Eval, which GNOME Shell answers only in its unsafe mode).
set -euo pipefail

if [ -z "${GNOME_DESKTOP_INSIDE:-}" ]; then
    exec unshare --mount --net --pid --mount-proc --fork env GNOME_DESKTOP_INSIDE=1 "$0" "$@"
fi
source "$(dirname "$0")/background.sh"
source "$(dirname "$0")/own-tmp.sh"
own_tmp "$0" "$PWD" "${1:-}"
[ ! -d /run/systemd ] || mount -t tmpfs tmpfs /run/systemd

screen=${GNOME_DESKTOP_SCREEN:-1280x1024}
scale=${GNOME_DESKTOP_SCALE:-1}
tools=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
mkdir -m 700 "$work/runtime" "$work/command" "$work/home"
failed() {
    cat "$work/shell.log" >&2 2>/dev/null || true
    echo "gnome-desktop: $1" >&2
    exit 1
}

export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" XDG_CACHE_HOME="$work/home/.cache"
for bus in system session; do
    dbus-daemon --session --nofork --address="unix:path=$work/$bus-bus" >"$work/$bus-bus.log" 2>&1 &
    stop_at_exit $!
done
export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/system-bus" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/session-bus"
wait_until test -S "$work/session-bus" -a -S "$work/system-bus" || failed "no buses"

extension=shown-part@learn-english
mkdir -p "$XDG_DATA_HOME/gnome-shell/extensions/$extension"
# The shell takes an extension made for its own version: up to GNOME 44 a script with an init
# function, from GNOME 45 on a module.
shell_version=$(gnome-shell --version | grep -oE '[0-9]+' | head -n 1)
cat >"$XDG_DATA_HOME/gnome-shell/extensions/$extension/metadata.json" <<EOF
{"uuid": "$extension", "name": "Shown part", "description": "Lets tests ask the shell",
 "shell-version": ["$shell_version"]}
EOF
if ((shell_version < 45)); then
    cat >"$XDG_DATA_HOME/gnome-shell/extensions/$extension/extension.js" <<'EOF'
function init() {
    return {
        enable() { global.context.unsafe_mode = true; },
        disable() { global.context.unsafe_mode = false; },
    };
}
EOF
else
    cat >"$XDG_DATA_HOME/gnome-shell/extensions/$extension/extension.js" <<'EOF'
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

export default class ShownPart extends Extension {
    enable() { global.context.unsafe_mode = true; }
    disable() { global.context.unsafe_mode = false; }
}
EOF
fi
gsettings set org.gnome.shell enabled-extensions "['$extension']"
gsettings set org.gnome.shell welcome-dialog-last-shown-version '999'
gsettings set org.gnome.desktop.interface enable-hot-corners false
if [ "$scale" != 1 ]; then
    gsettings set org.gnome.mutter experimental-features "['scale-monitor-framebuffer']"
fi

gnome-shell --headless --wayland --no-x11 --wayland-display=wayland-gnome \
    --virtual-monitor "$screen" >"$work/shell.log" 2>&1 &
stop_at_exit $!

shell() {
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell "$@"
}
answers() {
    [ -S "$XDG_RUNTIME_DIR/wayland-gnome" ] \
        && shell --method org.gnome.Shell.Eval 1 2>/dev/null | grep -q '^(true,'
}
wait_until answers || failed "GNOME Shell did not start"
# The shell opens its overview once started; a pupil's windows show on the desktop.
on_the_desktop() {
    shell --method org.gnome.Shell.Eval 'Main.layoutManager._startingUp ? "starting" :
        (Main.overview.hide(), Main.overview.visible || Main.overview.animationInProgress
            ? "overview" : "desktop")' | grep -q desktop
}
wait_until on_the_desktop || failed "the overview stays open"

if [ "$scale" != 1 ]; then
    # One monitor, its one mode, at that scale.
    display_config() {
        gdbus call --session --dest org.gnome.Mutter.DisplayConfig \
            --object-path /org/gnome/Mutter/DisplayConfig \
            --method "org.gnome.Mutter.DisplayConfig.$1" "${@:2}"
    }
    state=$(display_config GetCurrentState)
    serial=$(echo "$state" | sed -E 's/^\(uint32 ([0-9]+),.*/\1/')
    connector=$(echo "$state" | sed -E "s/^[^']*'([^']+)'.*/\1/")
    mode=$(echo "$state" | grep -oE "'[0-9]+x[0-9]+@[0-9.]+'" | head -1 | tr -d "'")
    display_config ApplyMonitorsConfig "$serial" 1 \
        "[(0, 0, $scale, 0, true, [('$connector', '$mode', @a{sv} {})])]" '@a{sv} {}' >/dev/null
    logical() {
        shell --method org.gnome.Shell.Eval 'global.display.get_monitor_scale(0)' \
            | grep -q "'$scale'"
    }
    wait_until logical || failed "the monitor did not take the scale $scale"
fi

export WAYLAND_DISPLAY="$XDG_RUNTIME_DIR/wayland-gnome" XDG_RUNTIME_DIR="$work/command" \
    XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland DESKTOP_SHOWN_PART="$tools/shown-part.sh gnome"
status=0
"$@" || status=$?
exit "$status"
