// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QString>
#include <QTransform>

#include <memory>

class QPainter;
class QRectF;
class QTextLayout;

// A caption shaped and laid out once and drawn at every paint of its control. QPainter's
// drawText(rect, flags, text) lays its text out anew each time, and that is a fifth of what
// repainting a set's window costs. A caption of one line, left or centred across, is drawn
// where drawText would draw it, in the painter's font and pen, with each letter at a whole
// pixel of the device (at most a pixel to the left of drawText's place for it), so that a
// letter is rasterised once however often it stands in the captions. It is laid out again
// when its text, the font or the screen's logical resolution changes (a layout is in
// device-independent pixels, and holds at any scale), and placed again on another painter's
// transformation; any other text, or any other flag, is handed to drawText as it is.
class LaidOutCaption
{
public:
    LaidOutCaption();
    ~LaidOutCaption();

    void draw(QPainter &painter, const QRectF &rect, int flags, const QString &text);

private:
    void layOut(const QPainter &painter, const QString &text);
    void drawAtWholePixels(QPainter &painter, QPointF origin);

    std::unique_ptr<QTextLayout> m_layout; // with the text and the font it was laid out in
    int m_dpi = 0; // the resolution the font's size in points is turned into pixels at
    QList<QGlyphRun> m_placed; // the line's letters at whole pixels of the device
    QTransform m_placedFor; // the painter's transformation to the device they were placed for
    QPointF m_placedAt; // and the line's place
};
