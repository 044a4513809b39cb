// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QWidget;

// Where a control is on the screen, in the screen's own pixels, as screen readers and
// magnifiers take places; empty while it is not shown. Qt's own accessible interfaces give
// device-independent pixels, which differ from the screen's when Qt scales the windows
// (QT_SCALE_FACTOR, or the desktop's Xft.dpi under X).
QRect placeOnScreen(const QWidget *widget);
