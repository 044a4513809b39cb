// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

// Places and sizes are designed in twips, 1/1440 inch. On screen they become
// device-independent pixels at the screen's logical resolution, the one by which Qt also
// sizes fonts given in points, so that geometry and fonts scale together: 15 twips a pixel
// at 96 dpi, and twice the device pixels at 200 % scaling. `scale` is the window's own
// factor on top of that: 1 as designed, less where the window is drawn smaller to fit its
// screen.
int twipsToPixels(int twips, qreal scale);
QSize twipsSize(int width, int height, qreal scale);
QRect twipsRect(int left, int top, int width, int height, qreal scale);
