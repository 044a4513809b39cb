// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"

#include <QAccessible>
#include <QEvent>
#include <QTimer>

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
    // A screen reader keeps the names it has read; told of the new one, it reads that one as
    // the control shows, not the last.
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    show();
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    // A child left shown would be shown, and announced again, with its window.
    if (watched == parent() && event->type() == QEvent::Hide)
        hide();
    return QWidget::eventFilter(watched, event);
}

void sayAsMessage(QWidget *source, const QString &text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QTimer::singleShot(0, source, [source, text] {
        QAccessibleAnnouncementEvent event(source, text);
        QAccessible::updateAccessibility(&event);
    });
#else
    Q_UNUSED(source);
    Q_UNUSED(text);
#endif
}
