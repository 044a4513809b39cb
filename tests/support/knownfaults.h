// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Faults of the toolkit under the trainer that a test cannot get past: why the test is
// skipped where the toolkit in use has the fault, or empty where it has not. Each is shown
// by a small program of its own under tests/upstream/.
namespace KnownFaults {

// Qt 6.11's Wayland client keeps a hidden window's surface and never forgets that the window
// was active; shown again, the compositor's activation of it is taken for old news, and the
// window never becomes the application's active window (tests/upstream/reshown_window.cpp).
std::string reshownWindowNeverBecomesActive();

} // namespace KnownFaults
