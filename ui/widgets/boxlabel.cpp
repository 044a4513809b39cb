// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxlabel.h"

#include "outline.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

BoxLabel::BoxLabel(QWidget *parent)
    : QLabel(parent)
{
    // The caption keeps the place it would have inside a frame of one pixel.
    setContentsMargins(1, 1, 1, 1);
    setAutoFillBackground(true);
}

// The indent is measured when the label is shown, before its first paint, and when its font
// changes while it is on screen. Measured when the label is made, or when its window is
// polished, it would open its font at once, where a label that starts hidden, as the result
// panel does, needs it only when the pupil asks for the result.
bool BoxLabel::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        indentAsInAFrame();
    return QLabel::event(event);
}

void BoxLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && isVisible())
        indentAsInAFrame();
    QLabel::changeEvent(event);
}

// A framed label sets its caption off the border by half an "x" of its font.
void BoxLabel::indentAsInAFrame()
{
    const int wanted = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent() != wanted)
        setIndent(wanted);
}

void BoxLabel::paintEvent(QPaintEvent *event)
{
    const bool plain = drawnAsAnItem();
    if (!plain)
        QLabel::paintEvent(event);
    QPainter painter(this);
    if (plain)
        drawCaption(painter);
    drawOutline(painter, rect(), palette().color(foregroundRole()));
}

// Whether QLabel draws the text the way a style draws an item's text, rather than through a
// text document: plain text that can be neither selected nor focused.
bool BoxLabel::drawnAsAnItem() const
{
    const bool plain = textFormat() == Qt::PlainText
        || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    const auto selectable = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
    return plain && !(textInteractionFlags() & selectable) && focusPolicy() == Qt::NoFocus;
}

// What QLabel's own paint does with such a text, in the same place and colour, with the
// caption laid out once.
void BoxLabel::drawCaption(QPainter &painter)
{
    drawFrame(&painter);
    const Qt::LayoutDirection direction =
        text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const Qt::Alignment align = QStyle::visualAlignment(direction, alignment());
    QRect place = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int inset = indent();
    if (inset < 0 && frameWidth())
        inset = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (inset > 0) {
        if (align & Qt::AlignLeft)
            place.setLeft(place.left() + inset);
        if (align & Qt::AlignRight)
            place.setRight(place.right() - inset);
        if (align & Qt::AlignTop)
            place.setTop(place.top() + inset);
        if (align & Qt::AlignBottom)
            place.setBottom(place.bottom() - inset);
    }
    const int flags = int(align) | (wordWrap() ? Qt::TextWordWrap : 0)
        | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    QStyleOption option;
    option.initFrom(this);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), painter.pen().widthF()));
    m_caption.draw(painter, place, flags, text());
}
