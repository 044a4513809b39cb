// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The look that the windows are designed for, the same on every desktop: Qt's Fusion style
// in the program's own light colours, whatever theme the desktop has, the fonts and their
// look-alikes, and the program's icon on every window. To be called once, after the application
// object is made and before any window.
void setUpApplication();
