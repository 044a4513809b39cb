// SPDX-License-Identifier: GPL-3.0-or-later
#include "resolutionimage.h"

#include <QWidget>

QImage whiteImageAtTheResolutionOf(const QWidget *widget, QSize size, QImage::Format format)
{
    constexpr qreal metresPerInch = 0.0254;
    QImage image(size, format);
    image.setDotsPerMeterX(qRound(widget->logicalDpiX() / metresPerInch));
    image.setDotsPerMeterY(qRound(widget->logicalDpiY() / metresPerInch));
    image.fill(Qt::white);
    return image;
}
