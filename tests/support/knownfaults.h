// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Faults of the toolkit under the trainer that a test cannot get past: why the test is
// skipped where the toolkit in use has the fault, or empty where it has not. Each is shown
// by a small program of its own under tests/upstream/.
namespace KnownFaults {

// Qt 6.11's Wayland client keeps a hidden window's surface, and a window hidden while it is
// active stays on its list of active windows; shown again, the compositor's activation of it
// is taken for one already known, and it never becomes the application's active window. The
// tests' sway has no keyboard, where Qt follows the compositor's activations alone; every
// test that shows a window a second time meets it (tests/upstream/reshown_window.cpp).
std::string reshownWindowNeverBecomesActive();

} // namespace KnownFaults
