// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

// The colours the windows are designed in, for everything the design leaves to the toolkit:
// the window background, the text, the faces of the standard buttons and the focus mark.
// They are those of Fusion's own light palette, written out here: a desktop theme hands
// Fusion its colours, a dark one near-white text on our white tiles.
QPalette lightPalette();
