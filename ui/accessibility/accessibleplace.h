// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a control is on the screen, as screen readers and magnifiers take places; empty
// while it is not shown. Under X, in the screen's own pixels: Qt's own accessible interfaces
// give device-independent pixels, which differ from the screen's when Qt scales the windows
// (QT_SCALE_FACTOR, or the desktop's Xft.dpi under X). Wayland has no places on the screen:
// there, the place in its window, in the window's logical pixels, with the window at 0,0.
QRect placeOnScreen(const QWidget *widget);

// A point that the accessibility bus asks a window about, in placeOnScreen's terms.
QPoint pointAmongPlaces(const QWidget *window, QPoint point);
