// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether there is a display to show the windows on. Says why not, on standard error,
// where there is none, so that the program can end with a clear message instead of the
// toolkit's abort.
bool displayAvailable();

// The look that the windows are designed for, the same on every desktop: Qt's Fusion style
// in the program's own light colours, whatever theme the desktop has, the fonts and their
// look-alikes, and the program's icon on every window. To be called once, after the application
// object is made and before any window.
void setUpApplication();
