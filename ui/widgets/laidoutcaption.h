// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QPainter;
class QRectF;
class QTextLayout;

// A caption shaped and laid out once and drawn at every paint of its control. QPainter's
// drawText(rect, flags, text) lays its text out anew each time, and that is a fifth of what
// repainting a set's window costs. A caption of one line, left or centred across, is drawn
// to the pixel where drawText would draw it, in the painter's font and pen, and laid out
// again when its text, the font or the screen's logical resolution changes (a layout is in
// device-independent pixels, and holds at any scale); any other text, or any other flag, is
// handed to drawText as it is.
class LaidOutCaption
{
public:
    LaidOutCaption();
    ~LaidOutCaption();

    void draw(QPainter &painter, const QRectF &rect, int flags, const QString &text);

private:
    void layOut(const QPainter &painter, const QString &text);

    std::unique_ptr<QTextLayout> m_layout; // with the text and the font it was laid out in
    int m_dpi = 0; // the resolution the font's size in points is turned into pixels at
};
