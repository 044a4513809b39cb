// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the Wayland compositor that the program would connect to answers.
// It is the one that Qt 6.4's and 6.8's Wayland platform connects to through the Wayland
// client library, which finds it from WAYLAND_SOCKET, WAYLAND_DISPLAY and XDG_RUNTIME_DIR.

#include <QString>

// What keeps the compositor from answering; empty where nothing does. As the Wayland client
// library finds its compositor: a socket handed over in WAYLAND_SOCKET, else the one
// WAYLAND_DISPLAY names ("wayland-0" where it is not set), a path of its own or a name in
// XDG_RUNTIME_DIR.
QString waylandProblem();
