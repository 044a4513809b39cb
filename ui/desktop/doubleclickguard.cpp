// SPDX-License-Identifier: GPL-3.0-or-later
#include "doubleclickguard.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

void DoubleClickGuard::windowShown(QWidget *window)
{
    static QPointer<DoubleClickGuard> guard;
    if (!guard) {
        guard = new DoubleClickGuard(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(guard);
    }
    // A window shown from the keyboard, or in place of one closed, follows no click.
    guard->m_showingClick = guard->m_lastPress;
    if (guard->m_showingClick.window)
        guard->m_showingClick.window = window->windowHandle();
}

bool DoubleClickGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Close:
        m_lastPress = {};
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        break;
    default:
        return false;
    }
    // Only what comes from the pointer, not what the program sends itself.
    if (!event->spontaneous())
        return false;
    if (auto *window = qobject_cast<QWindow *>(watched))
        return windowEvent(window, static_cast<QMouseEvent *>(event));
    // From its window Qt passes a release on to the control that took the press, wherever
    // that is. Kept from that control, the release still lets Qt forget the press.
    if (m_strayRelease && event->type() == QEvent::MouseButtonRelease) {
        m_strayRelease = false;
        return true;
    }
    return false;
}

bool DoubleClickGuard::windowEvent(QWindow *window, QMouseEvent *event)
{
    m_strayRelease = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const bool lastButton = event->buttons() == Qt::NoButton;
        if (m_swallowing) {
            m_swallowing = !lastButton;
            return true;
        }
        m_strayRelease = m_pressedIn && m_pressedIn != window;
        if (lastButton)
            m_pressedIn = nullptr;
        return false;
    }
    if (m_swallowing || secondHalfOfTheShowingClick(window, *event)) {
        m_swallowing = true;
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        m_lastPress = {window, event->timestamp(), event->globalPosition(), event->button()};
        m_pressedIn = window;
    }
    return false;
}

bool DoubleClickGuard::secondHalfOfTheShowingClick(QWindow *window, const QMouseEvent &press) const
{
    const Press &first = m_showingClick;
    if (!first.window || first.window != window || press.button() != first.button)
        return false;
    const QStyleHints *hints = QGuiApplication::styleHints();
    const auto interval = quint64(hints->mouseDoubleClickInterval());
    const int distance = hints->mouseDoubleClickDistance();
    // Measured as Qt measures a double click: press to press, and along each axis.
    const QPointF moved = press.globalPosition() - first.place;
    return press.timestamp() - first.timestamp < interval && qAbs(moved.x()) <= distance
        && qAbs(moved.y()) <= distance;
}
