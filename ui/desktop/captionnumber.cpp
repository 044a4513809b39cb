// SPDX-License-Identifier: GPL-3.0-or-later
#include "captionnumber.h"

#include <QWindow>

// KWin takes the title it already has for no news, so the window is told another one first,
// and its own at once after it: both reach KWin together, before it draws a title bar again.
// Only the widget's window in the window system is told, never the widget itself, whose new
// title would be announced as a new name.
void dropCaptionNumber(QWindow *window)
{
    if (window == nullptr || window->handle() == nullptr)
        return;
    const QString title = window->title();
    window->setTitle(title + QLatin1Char(' '));
    window->setTitle(title);
}
