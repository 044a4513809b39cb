// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class QPaintDevice;

// A white image at the logical resolution of `device`, a widget on its screen, so that a font
// drawn into it comes out in the size it has there: an image's own resolution, 72 dpi, would
// give it another.
QImage whiteImageAtTheResolutionOf(const QPaintDevice &device, QSize size, QImage::Format format);
