// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>

// How a window designed in twips shows on the screen it opens on, whole and inside the
// screen's work area (the screen less the desktop's panels), title bar and frame included.
struct WindowFit
{
    qreal scale; // for every place, size and font of the window: 1 where it fits as designed
    QRect geometry; // the window's client area on the screen
};

// The fit of a window whose client area is designed at `twips`, its left and top on the
// screen. Where the window fits there, it keeps its designed place and size. Where its place
// puts it partly outside, it moves the least distance that brings it inside. Where it is too
// large, it is drawn smaller, by the largest factor at which it fits, and then moved so.
WindowFit fitWindow(const QRect &twips);

// The font of a control of a window drawn at this scale.
QFont scaledFont(QFont font, qreal scale);
