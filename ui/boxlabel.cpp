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
    indentAsInAFrame();
}

void BoxLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        indentAsInAFrame();
    QLabel::changeEvent(event);
}

// A framed label sets its caption off the border by half an "x" of its font.
void BoxLabel::indentAsInAFrame()
{
    setIndent(fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2);
}

void BoxLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    drawOutline(painter, rect(), palette().color(foregroundRole()));
}
