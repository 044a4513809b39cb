// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBrush>
#include <QPainter>
#include <QRect>

// A one-pixel line along the inside of `rect`, drawn as four filled strips: the raster
// engine fills rectangles far faster than it strokes a rectangle with a pen, and a window
// of thirty outlined controls repaints at every switch.
inline void drawOutline(QPainter &painter, const QRect &rect, const QBrush &brush)
{
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, brush);
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, brush);
    painter.fillRect(rect.left(), rect.top() + 1, 1, rect.height() - 2, brush);
    painter.fillRect(rect.right(), rect.top() + 1, 1, rect.height() - 2, brush);
}

// The dotted focus mark of a control, inside its face as on classic Windows buttons.
inline void drawFocusMark(QPainter &painter, const QRect &face, const QColor &colour)
{
    drawOutline(painter, face.adjusted(3, 3, -3, -3), QBrush(colour, Qt::Dense4Pattern));
}
