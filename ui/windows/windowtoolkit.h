// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bgrcolour.h"

#include <QPointer>
#include <QString>

#include <string_view>

class FittedWindow;
class QLabel;
class QPushButton;
class QScreen;
class QWidget;

// Our thin layer over Qt Widgets: the operations that the program performs on its windows and
// controls as the pupil plays, shows and hides them, and ends.
class WindowToolkit
{
public:
    // The screen of the window shown, or, between a hide and a show, of the window hidden:
    // the one the pupil is looking at, where a window made now opens. The program shows one
    // window at a time, two only between the show of one and the hide of the other.
    const QScreen *screenInView() const;
    // Shows the window, not modal, restored if it was minimised, and makes it the active one,
    // on the screen the pupil is looking at unless the pupil has moved it elsewhere.
    void showWindow(FittedWindow *window);
    // The window disappears; it, its controls, its state and its place stay as they are.
    void hideWindow(FittedWindow *window);
    // Ends the program: the event loop returns, no window is asked or runs closing code.
    static void endProgram();

    static bool labelVisible(const QLabel *label);
    static void setLabelVisible(QLabel *label, bool visible);
    static void setLabelBackground(QLabel *label, BgrColour colour);
    static void setLabelCaption(QLabel *label, std::string_view text);
    static void setButtonVisible(QPushButton *button, bool visible);

private:
    QPointer<QWidget> m_lastHidden;
};

inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
