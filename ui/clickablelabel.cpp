// SPDX-License-Identifier: GPL-3.0-or-later
#include "clickablelabel.h"

#include "accessibletile.h"

#include <QAccessible>
#include <QMouseEvent>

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

void ClickableLabel::changeEvent(QEvent *event)
{
    BoxLabel::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    // The green of a highlight is the tile's checked state for a screen reader.
    const bool highlighted = AccessibleTile::highlighted(this);
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent stateChange(this, changed);
    QAccessible::updateAccessibility(&stateChange);
}
