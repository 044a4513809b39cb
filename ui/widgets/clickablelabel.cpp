// SPDX-License-Identifier: GPL-3.0-or-later
#include "clickablelabel.h"

#include "clickkeys.h"
#include "outline.h"

#include <QAccessible>
#include <QMouseEvent>

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    if (!clickedByKey(event, ClickKeys::SpaceAndEnter, [this] { click(); }))
        BoxLabel::keyPressEvent(event);
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    BoxLabel::mousePressEvent(event);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that wanders off the label before it is released is no click, as with a button.
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    BoxLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

// A screen reader hears the change as the tile's checked state.
void ClickableLabel::setPicked(bool picked)
{
    if (picked == m_picked)
        return;
    m_picked = picked;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent stateChange(this, changed);
    QAccessible::updateAccessibility(&stateChange);
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    BoxLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        drawFocusMark(painter, rect(), palette().color(QPalette::ButtonText));
    }
}
