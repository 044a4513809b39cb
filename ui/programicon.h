// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's icon for its windows: the three images of its icon file, 16 and 32 pixels,
// and the renditions the desktop's icon theme gets, 48 to 256 pixels, so that a large task
// bar or dock shows it sharp instead of enlarging the small ones.
QIcon programIcon();
