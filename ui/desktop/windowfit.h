// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>

class QScreen;

// How a window designed in twips shows on a screen, whole and inside the screen's work area
// (the screen less the desktop's panels), title bar and frame included.
struct WindowFit
{
    qreal scale; // for every place, size and font of the window: 1 where it fits as designed
    QRect geometry; // the window's client area on the screen
};

// The fit on `screen` of a window whose client area is designed at `twips`, its left and top
// measured from the screen's top-left corner. Where the window fits there, it keeps its
// designed place and size. Where its place puts it partly outside, it moves the least distance
// that brings it inside. Where it is too large, it is drawn smaller, by the largest factor at
// which it fits, and then moved so.
WindowFit fitWindow(const QRect &twips, const QScreen *screen);

// The same from what the screen reports, whatever it reports: its geometry, its work area and
// the window manager's frame.
WindowFit fitInto(const QRect &twips, const QRect &screenGeometry, const QRect &workArea,
                  const QMargins &frame);

// The smallest scale a window is drawn at, where even that does not fit the screen.
inline constexpr qreal smallestWindowScale = 0.1;

// The largest scale, at most 1 and at least the smallest, at which a client area designed at
// `twips` fits into `room`.
qreal scaleToFit(QSize twips, QSize room);

// The font of a control of a window drawn at this scale.
QFont scaledFont(QFont font, qreal scale);
