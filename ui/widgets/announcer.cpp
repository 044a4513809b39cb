// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include <QEvent>

Announcer::Announcer(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("Announcer"));
    setGeometry(0, 0, 1, 1);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    window->installEventFilter(this);
}

void Announcer::announce(const QString &text)
{
    hide();
    m_text = text;
    show();
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    // A child left shown would be shown, and announced again, with its window.
    if (watched == parent() && event->type() == QEvent::Hide)
        hide();
    return QWidget::eventFilter(watched, event);
}
