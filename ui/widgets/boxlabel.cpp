// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxlabel.h"

#include "outline.h"

#include <QEvent>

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
    QLabel::paintEvent(event);
    QPainter painter(this);
    drawOutline(painter, rect(), palette().color(foregroundRole()));
}
