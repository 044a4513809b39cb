// SPDX-License-Identifier: GPL-3.0-or-later
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal twipsPerInch = 1440;

} // namespace

int twipsToPixels(int twips, qreal scale)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInch() : 96;
    // Within Qt's largest widget size, whatever resolution the screen reports.
    constexpr qreal largest = QWIDGETSIZE_MAX;
    const qreal pixels = twips * dpi / twipsPerInch * scale;
    return qRound(std::isnan(pixels) ? 0 : std::clamp(pixels, -largest, largest));
}

QSize twipsSize(int width, int height, qreal scale)
{
    return {twipsToPixels(width, scale), twipsToPixels(height, scale)};
}

// Edges are converted rather than sizes, so that controls that touch in twips touch on screen.
QRect twipsRect(int left, int top, int width, int height, qreal scale)
{
    const QPoint topLeft(twipsToPixels(left, scale), twipsToPixels(top, scale));
    const QPoint bottomRight(twipsToPixels(left + width, scale),
                             twipsToPixels(top + height, scale));
    return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}
