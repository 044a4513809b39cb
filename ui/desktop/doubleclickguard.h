// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <optional>

class QMouseEvent;
class QWidget;

// Children double-click out of habit. When the first click of a double click switches
// windows, the second would land on whatever control of the new window lies under the
// pointer: the menu's finish button, a tile, a translation button. So a press that reaches
// a window just shown, as close in time and place to the press of the click that showed it
// as a double click's second press would be, goes to none of its controls, nor does its
// release. Everywhere else a double click stays the two clicks Qt makes of it, and the
// keyboard is left alone.
//
// On Wayland the program never learns where its windows stand, so presses in two windows
// cannot be compared by their places on the screen. There the pointer's place where it was
// first seen in the window just shown, as the window came under it, is where the first press
// was: a press farther from it than a double click's second press would be is a click of its
// own. A finger leaves no such trace between two taps, so any tap in the window just shown,
// within the double-click time, is taken for the second tap of a double tap, wherever it
// lands: a quick tap on a return button and then on the menu's set button elsewhere opens
// no set on Wayland by touch.
//
// A window that a click showed is the active one after the double click, whatever its second
// press hit: where that press falls on the desktop beside it, the window manager is asked
// again to activate the window.
//
// A button released over another window than the one it was pressed in clicks nothing,
// here or there, as a press and a release on two different controls click nothing.
class DoubleClickGuard : public QObject
{
    Q_OBJECT

public:
    // To be told of every window the program shows, once it is shown. The first call
    // installs the guard on the application.
    static void windowShown(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DoubleClickGuard(QObject *parent);

    struct Press
    {
        QPointer<QWindow> window;
        quint64 timestamp = 0;
        QPointF place; // on the screen
        Qt::MouseButton button = Qt::NoButton;
    };

    bool windowEvent(QWindow *window, QMouseEvent *event);
    void seePointer(QPointF place);
    bool secondHalfOfTheShowingClick(QWindow *window, const QMouseEvent &press) const;
    void reactivate();

    Press m_lastPress; // the latest press, unless a key or a window's closing came after it
    Press m_showingClick; // the press of the click that showed a window, with that window
    std::optional<QPointF> m_pointerSeenAt; // where the pointer first was in that window
    QPointer<QWindow> m_pressedIn; // where the buttons held down now were pressed
    bool m_swallowing = false; // a press was kept from its window: so is its release
    bool m_strayRelease = false; // a release came to another window than its press
    QPointer<QWidget> m_reactivated; // the latest window shown by a click
    QTimer m_reactivation {this}; // until that click's second press can come no more
};
