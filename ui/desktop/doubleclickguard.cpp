// SPDX-License-Identifier: GPL-3.0-or-later
#include "doubleclickguard.h"

#include "onwayland.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>

namespace {

// How long a window manager takes to answer a press, on a busy desktop, and Qt on X to tell
// the program: it reports a window without the focus only 100 ms after the X server does, in
// case another of its windows takes the focus meanwhile.
constexpr int windowManagerTime = 100 + 100;

} // namespace

DoubleClickGuard::DoubleClickGuard(QObject *parent)
    : QObject(parent)
{
    m_reactivation.setSingleShot(true);
    // Never before its time, as a coarse timer may be.
    m_reactivation.setTimerType(Qt::PreciseTimer);
    connect(&m_reactivation, &QTimer::timeout, this, &DoubleClickGuard::reactivate);
}

void DoubleClickGuard::windowShown(QWidget *window)
{
    static QPointer<DoubleClickGuard> guard;
    if (!guard) {
        guard = new DoubleClickGuard(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(guard);
    }
    // A window shown from the keyboard, or in place of one closed, follows no click.
    guard->m_showingClick = guard->m_lastPress;
    guard->m_pointerSeenAt.reset();
    if (!guard->m_showingClick.window)
        return;
    guard->m_showingClick.window = window->windowHandle();
    // The second half of the double click may fall beside the window just shown, on the bare
    // desktop, and the window manager then takes the activation from every window, leaving the
    // keyboard to none. Once a second press can come no more, and the window manager has
    // answered it, the window shown is made active again where no window of the program is.
    // Only the latest window shown can be on the screen then: one timer serves them all.
    guard->m_reactivated = window;
    const int doubleClickTime = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    guard->m_reactivation.start(doubleClickTime + windowManagerTime);
}

void DoubleClickGuard::reactivate()
{
    if (m_reactivated && m_reactivated->isVisible() && !QGuiApplication::focusWindow())
        m_reactivated->activateWindow();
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
    case QEvent::Enter:
    case QEvent::MouseMove:
        // What the platform tells a window of the pointer comes with its place.
        if (event->spontaneous() && watched == m_showingClick.window.data())
            seePointer(static_cast<QSinglePointEvent *>(event)->position());
        return false;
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

void DoubleClickGuard::seePointer(QPointF place)
{
    if (!m_pointerSeenAt)
        m_pointerSeenAt = place;
}

bool DoubleClickGuard::secondHalfOfTheShowingClick(QWindow *window, const QMouseEvent &press) const
{
    const Press &first = m_showingClick;
    if (!first.window || first.window != window || press.button() != first.button)
        return false;
    const QStyleHints *hints = QGuiApplication::styleHints();
    const auto interval = quint64(hints->mouseDoubleClickInterval());
    if (press.timestamp() - first.timestamp >= interval)
        return false;
    QPointF moved = press.globalPosition() - first.place;
    if (onWayland()) {
        // Each tap starts anew where it lands: no travel tells two taps from a double tap.
        if (press.device() && press.device()->type() == QInputDevice::DeviceType::TouchScreen)
            return true;
        moved = press.position() - m_pointerSeenAt.value_or(press.position());
    }
    // Measured as Qt measures a double click: press to press, and along each axis.
    const int distance = hints->mouseDoubleClickDistance();
    return qAbs(moved.x()) <= distance && qAbs(moved.y()) <= distance;
}
