#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a test program on a Wayland desktop of its own; its exit status is the test's.
#
#   tests/support/on-wayland.sh PROGRAM [ARGUMENT...]
#   ON_WAYLAND_DESKTOP=kwin tests/support/on-wayland.sh PROGRAM    on another desktop of tools/:
#                                                            wayland (sway), kwin or gnome
set -euo pipefail

exec "$(dirname "$0")/../../tools/${ON_WAYLAND_DESKTOP:-wayland}-desktop.sh" "$@"
