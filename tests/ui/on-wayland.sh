#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a test program on a Wayland desktop of its own, once more where the first run was
# killed by the race in Qt 6.4's Wayland client: its event thread and the main thread free
# the same protocol object when a window hides, and the program aborts in libwayland
# (wl_proxy_unref: "proxy->refcount > 0") or crashes, here about one run in thirty, alone on
# the machine or not. It is the toolkit's, and every Qt 6.4 program on Wayland can meet it.
# A run that ends so says so, and the second run's result is the test's; a failed test, or
# any other end, is the test's result at once.
#
#   tests/ui/on-wayland.sh PROGRAM [ARGUMENT...]
#   ON_WAYLAND_DESKTOP=kwin tests/ui/on-wayland.sh PROGRAM    on another desktop of tools/:
#                                                            wayland (sway), kwin or gnome
set -uo pipefail

wayland_desktop="$(dirname "$0")/../../tools/${ON_WAYLAND_DESKTOP:-wayland}-desktop.sh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT

"$wayland_desktop" "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
# Killed by SIGABRT or SIGSEGV, or, under AddressSanitizer, its report of a SEGV in
# libwayland: and no test failed before.
killed_by_the_race() {
    grep -q '^\[  FAILED  \]' "$log" && return 1
    ((status == 134 || status == 139)) && return 0
    grep -q 'AddressSanitizer: SEGV' "$log" && grep -q 'libwayland-client' "$log"
}
if ((status != 0)) && killed_by_the_race; then
    echo "on-wayland: the run was killed (status $status) by Qt 6.4's Wayland race; once more"
    "$wayland_desktop" "$@"
    exit
fi
exit "$status"
