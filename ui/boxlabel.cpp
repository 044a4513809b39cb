// SPDX-License-Identifier: GPL-3.0-or-later
#include "boxlabel.h"

#include "outline.h"

BoxLabel::BoxLabel(QWidget *parent)
    : QLabel(parent)
{
    // The caption keeps the place it would have inside a frame of one pixel.
    setContentsMargins(1, 1, 1, 1);
    setAutoFillBackground(true);
}

void BoxLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    drawOutline(painter, rect(), palette().color(foregroundRole()));
}
