// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the windows show on a Wayland compositor, which places them itself, may give them
// their size and tells nobody where they are.
bool onWayland();
