// SPDX-License-Identifier: GPL-3.0-or-later
#include "laidoutcaption.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

// What drawText does with these characters (line breaks, tabs, mnemonics, length variants)
// is its own, and so is every flag beside the alignment and the direction.
bool oneSimpleLine(const QPainter &painter, int flags, const QString &text)
{
    constexpr int handled = Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter
        | Qt::AlignBottom | Qt::TextForceLeftToRight | Qt::TextShowMnemonic | Qt::TextHideMnemonic;
    if (flags & ~handled)
        return false;
    if (!(flags & Qt::TextForceLeftToRight) && painter.layoutDirection() != Qt::LeftToRight)
        return false;
    for (const QChar c : text) {
        if (c == u'&' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\x9c')
            return false;
    }
    return true;
}

} // namespace

LaidOutCaption::LaidOutCaption() = default;
LaidOutCaption::~LaidOutCaption() = default;

void LaidOutCaption::draw(QPainter &painter, const QRectF &rect, int flags, const QString &text)
{
    if (text.isEmpty())
        return;
    if (!oneSimpleLine(painter, flags, text)) {
        painter.drawText(rect, flags, text);
        return;
    }
    const QPaintDevice *device = painter.device();
    if (!m_layout || text != m_layout->text() || painter.font() != m_layout->font()
        || device->logicalDpiY() != m_dpi)
        layOut(painter, text);

    // Placed as drawText places a single line.
    const QTextLine line = m_layout->lineAt(0);
    const qreal height = line.ascent() + line.descent();
    qreal top = rect.top();
    if (flags & Qt::AlignBottom)
        top += rect.height() - height;
    else if (flags & Qt::AlignVCenter)
        top += (rect.height() - height) / 2;
    const auto left = [&](qreal width) {
        return flags & Qt::AlignHCenter ? rect.left() + (rect.width() - width) / 2 : rect.left();
    };
    // drawText clips to the rectangle only where the text reaches out of it.
    const QRectF bounds(left(line.naturalTextWidth()), top, line.naturalTextWidth(), height);
    const bool clip = !rect.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    drawAtWholePixels(painter, QPointF(left(line.horizontalAdvance()), top));
    if (clip)
        painter.restore();
}

// Qt rasterises a letter anew for each quarter of a pixel it starts at. Each letter is drawn
// at the start of the pixel of the device it would start in, so that it is rasterised once
// for all its places, as Windows and Qt's fonts without such steps draw them: at most a pixel
// to the left of drawText's place for it. The places are an eighth of a pixel in: Qt takes
// the quarter a letter starts in from its place cut to 64ths of a pixel, and a place that
// came back from logical pixels a hair short of a whole one would fall in the last quarter
// of the pixel before. A turned or sheared painter draws the line as it is laid out.
void LaidOutCaption::drawAtWholePixels(QPainter &painter, QPointF origin)
{
    const QTransform &toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale) {
        m_layout->lineAt(0).draw(&painter, origin);
        return;
    }
    if (m_placed.isEmpty() || toDevice != m_placedFor || origin != m_placedAt) {
        m_placedFor = toDevice;
        m_placedAt = origin;
        m_placed = m_layout->lineAt(0).glyphRuns();
        const QTransform toLogical = toDevice.inverted();
        for (QGlyphRun &run : m_placed) {
            QList<QPointF> places = run.positions();
            for (QPointF &place : places) {
                const QPointF onDevice = toDevice.map(origin + place);
                place = toLogical.map(QPointF(std::floor(onDevice.x()) + 0.125, onDevice.y()));
            }
            run.setPositions(places);
        }
    }
    for (const QGlyphRun &run : std::as_const(m_placed))
        painter.drawGlyphRun(QPointF(), run);
}

// As drawText lays out a line that is not to be wrapped: left to right, as wide as it likes.
void LaidOutCaption::layOut(const QPainter &painter, const QString &text)
{
    const QPaintDevice *device = painter.device();
    m_dpi = device->logicalDpiY();
    m_layout = std::make_unique<QTextLayout>(text, painter.font(), device);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    m_layout->createLine().setLineWidth(0x01000000);
    m_layout->endLayout();
    m_placed.clear();
}
