// SPDX-License-Identifier: GPL-3.0-or-later
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr qreal twipsPerInch = 1440;

} // namespace

int twipsToPixels(int twips)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInch() : 96;
    return qRound(twips * dpi / twipsPerInch);
}

QSize twipsSize(int width, int height)
{
    return {twipsToPixels(width), twipsToPixels(height)};
}

// Edges are converted rather than sizes, so that controls that touch in twips touch on screen.
QRect twipsRect(int left, int top, int width, int height)
{
    const QPoint topLeft(twipsToPixels(left), twipsToPixels(top));
    const QPoint bottomRight(twipsToPixels(left + width), twipsToPixels(top + height));
    return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}
