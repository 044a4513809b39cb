// SPDX-License-Identifier: GPL-3.0-or-later
#include "resolutionimage.h"

QImage whiteImageAtTheResolutionOf(const QPaintDevice &device, QSize size, QImage::Format format)
{
    constexpr qreal metresPerInch = 0.0254;
    QImage image(size, format);
    image.setDotsPerMeterX(qRound(device.logicalDpiX() / metresPerInch));
    image.setDotsPerMeterY(qRound(device.logicalDpiY() / metresPerInch));
    image.fill(Qt::white);
    return image;
}
