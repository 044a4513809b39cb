// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class QWidget;

// A white image at the logical resolution of the screen that `widget` is on, so that a font
// drawn into it comes out in the size it has on that screen: an image's own resolution,
// 72 dpi, would give it another.
QImage whiteImageAtTheResolutionOf(const QWidget *widget, QSize size, QImage::Format format);
