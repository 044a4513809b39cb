// SPDX-License-Identifier: GPL-3.0-or-later
#include "clickkeys.h"

#include <QKeyEvent>

bool clickedByKey(QKeyEvent *event, ClickKeys keys, const std::function<void()> &click)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool space = keys == ClickKeys::SpaceAndEnter && key == Qt::Key_Space;
    if (!(enter || space) || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (!event->isAutoRepeat())
        click();
    event->accept();
    return true;
}
