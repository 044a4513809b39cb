// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <memory>

// A desktop panel along the bottom of the primary screen, as a laptop's desktop has, on an X
// desktop: a dark dock window that reserves its height in the screen's device pixels
// (_NET_WM_STRUT_PARTIAL), which the window manager then keeps the other windows out of.
// Returns once the screen's work area has shrunk, or after two seconds; null where the X
// properties could not be set.
std::unique_ptr<QWidget> panelAtTheBottom(int devicePixels);
