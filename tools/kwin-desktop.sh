#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command on a KDE Plasma-like Wayland desktop of its own: a headless KWin 5.27 or 6 with
# its Breeze title bars and a desktop panel along the bottom, as on a pupil's Plasma on
# Wayland. The command gets WAYLAND_DISPLAY, KWin's session bus, a runtime folder of its own,
# the wayland platform, DESKTOP_SHOWN_PART (tools/shown-part.sh) and DESKTOP_CAPTION
# (tools/kwin-window.sh caption); KWin ends with it, and its exit status is the script's.
#
#   tools/kwin-desktop.sh COMMAND [ARGUMENT...]
#   KWIN_DESKTOP_SCREEN=1366x768   the screen's size in logical pixels, 1280x1024 unless asked
#   KWIN_DESKTOP_SCALE=1.5         its scale, 1 unless asked
#   KWIN_DESKTOP_PANEL=44          the panel's height in logical pixels, 0 for none; 44 unless
#                                  asked
#
# The panel is a GTK window, since Qt 6.4 alone cannot make a Wayland panel: on KWin 5 an X11
# dock window with a strut, on KWin's Xwayland; on KWin 6 a layer surface. The desktop runs in mount, network and process namespaces of its own, so
# that all it starts ends with the script, with a /tmp of its own, so that its Xwayland meets
# no other X server; that needs root, and KWin runs as root. KWin's binary is copied to a folder of its own first: its file capability does not
# run here.
set -euo pipefail

if [ -z "${KWIN_DESKTOP_INSIDE:-}" ]; then
    exec unshare --mount --net --pid --mount-proc --fork env KWIN_DESKTOP_INSIDE=1 "$0" "$@"
fi
source "$(dirname "$0")/background.sh"
source "$(dirname "$0")/own-tmp.sh"
own_tmp "$0" "$PWD" "${1:-}"
mkdir -m 1777 /tmp/.X11-unix

screen=${KWIN_DESKTOP_SCREEN:-1280x1024}
scale=${KWIN_DESKTOP_SCALE:-1}
panel=${KWIN_DESKTOP_PANEL:-44}
tools=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
mkdir -m 700 "$work/runtime" "$work/command" "$work/home" "$work/bin"
dbus-daemon --session --nofork --address="unix:path=$work/bus" >"$work/bus.log" 2>&1 &
stop_at_exit $!
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
wait_until test -S "$work/bus" || true

# The panel: a dock along the bottom of the screen that keeps windows out of its strip. KWin 5
# keeps it free for an X11 dock with a strut; KWin 6 no longer does for X11 windows, and
# takes a Wayland panel, a layer surface with an exclusive zone.
x11_panel_program='
import subprocess, sys
import gi
gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import Gdk, GdkX11, Gtk
width, height, screen_height = (int(a) for a in sys.argv[1:])
window = Gtk.Window(title="panel")
window.set_type_hint(Gdk.WindowTypeHint.DOCK)
window.set_decorated(False)
window.set_default_size(width, height)
window.move(0, screen_height - height)
window.realize()
strut = "0,0,0,%d,0,0,0,0,0,0,0,%d" % (height, width - 1)
subprocess.run(["xprop", "-id", str(window.get_window().get_xid()), "-f",
                "_NET_WM_STRUT_PARTIAL", "32c", "-set", "_NET_WM_STRUT_PARTIAL", strut], check=True)
window.show_all()
Gtk.main()
'
wayland_panel_program='
import sys
import gi
gi.require_version("Gtk", "3.0")
gi.require_version("GtkLayerShell", "0.1")
from gi.repository import Gtk, GtkLayerShell
height = int(sys.argv[2])
window = Gtk.Window(title="panel")
GtkLayerShell.init_for_window(window)
GtkLayerShell.set_layer(window, GtkLayerShell.Layer.TOP)
for edge in (GtkLayerShell.Edge.BOTTOM, GtkLayerShell.Edge.LEFT, GtkLayerShell.Edge.RIGHT):
    GtkLayerShell.set_anchor(window, edge, True)
GtkLayerShell.set_exclusive_zone(window, height)
window.set_size_request(-1, height)
window.show_all()
Gtk.main()
'
cp /usr/bin/kwin_wayland "$work/bin/"
# KWin 6 makes its virtual output --width and --height times --scale device pixels large,
# but at the scale of its own output settings, 1 where there are none: the settings name the
# scale. KWin 5.27 reads no such file and takes --scale as it is.
width=$(awk -v w="${screen%x*}" -v s="$scale" 'BEGIN { printf "%d", w * s + 0.5 }')
height=$(awk -v h="${screen#*x}" -v s="$scale" 'BEGIN { printf "%d", h * s + 0.5 }')
mkdir -p "$work/home/.config"
cat >"$work/home/.config/kwinoutputconfig.json" <<EOF
[{"name": "outputs", "data": [{"connectorName": "Virtual-0", "scale": $scale,
  "mode": {"width": $width, "height": $height, "refreshRate": 60000}}]},
 {"name": "setups", "data": [{"lidClosed": false, "outputs": [{"enabled": true,
  "outputIndex": 0, "position": {"x": 0, "y": 0}, "priority": 0}]}]}]
EOF
kwin_version=$("$work/bin/kwin_wayland" --version | grep -oE '[0-9]+' | head -n 1)
# KWin lets any client of its own socket use its fake input, through which the touch tests
# tap and click (tests/support/fakeinput.h).
env HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
    QT_LOGGING_RULES="kwin_scripting=true" KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
    "$work/bin/kwin_wayland" --virtual --width "${screen%x*}" --height "${screen#*x}" \
    --scale "$scale" --socket wayland-kwin --no-lockscreen --xwayland \
    >"$work/kwin.log" 2>&1 &
stop_at_exit $!
export KWIN_DESKTOP_LOG="$work/kwin.log"

# Ready when KWin answers on the bus and its Xwayland, the only X server in this /tmp, takes
# clients; with a panel, once KWin keeps windows out of the panel's strip.
answers() {
    [ -S "$work/runtime/wayland-kwin" ] && [ -S /tmp/.X11-unix/X0 ] \
        && "$tools/shown-part.sh" kwin-area >/dev/null 2>&1
}
keeps_the_panel_free() {
    local area
    area=$("$tools/shown-part.sh" kwin-area) && (("$(echo "$area" | cut -d' ' -f4)" < "${screen#*x}"))
}
failed() {
    cat "$work/kwin.log" "$work/panel.log" >&2 2>/dev/null || true
    echo "kwin-desktop: $1" >&2
    exit 1
}
wait_until answers || failed "KWin did not start"
if ((panel > 0)); then
    if ((kwin_version < 6)); then
        DISPLAY=:0 GDK_BACKEND=x11 /usr/bin/python3 -c "$x11_panel_program" \
            "${screen%x*}" "$panel" "${screen#*x}" >"$work/panel.log" 2>&1 &
    else
        WAYLAND_DISPLAY="$work/runtime/wayland-kwin" XDG_RUNTIME_DIR="$work/runtime" \
            GDK_BACKEND=wayland /usr/bin/python3 -c "$wayland_panel_program" \
            "${screen%x*}" "$panel" "${screen#*x}" >"$work/panel.log" 2>&1 &
    fi
    stop_at_exit $!
    wait_until keeps_the_panel_free || failed "KWin does not keep the panel free"
fi

unset DISPLAY
export WAYLAND_DISPLAY="$work/runtime/wayland-kwin" XDG_RUNTIME_DIR="$work/command" \
    XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland DESKTOP_SHOWN_PART="$tools/shown-part.sh kwin" \
    DESKTOP_CAPTION="$tools/kwin-window.sh caption"
status=0
"$@" || status=$?
exit "$status"
