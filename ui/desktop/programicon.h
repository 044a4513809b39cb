// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's icon for its windows: the three images of its icon file, 16 and 32 pixels,
// and the renditions the desktop's icon theme gets, 48 to 256 pixels, so that a large task
// bar or dock shows it sharp instead of enlarging the small ones.
QIcon programIcon();

// Gives every window of the program its icon once the window's first frame is on the
// screen (afterTheFrameIsShown). On X the toolkit turns every size of a window's icon into the
// window's icon property, twice, when it makes the window, and the first time it also reads
// the large renditions: given at once, the icon would hold up the first frame and cost more
// memory than the rest of it. A pupil does not notice an icon that comes a moment after its
// window.
void giveWindowsTheProgramIconAfterTheirFirstFrame();
