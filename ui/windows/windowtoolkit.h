// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bgrcolour.h"
#include "fittedwindow.h"
#include "wordplayer.h"

#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <string_view>

class QLabel;
class QPushButton;
class QScreen;

// Our thin layer over Qt Widgets: the only operations that the windows perform on windows
// and controls. It also keeps the program's five windows, "Form1" to "Form5": each is made
// the first time it is obtained and lives, hidden or shown, until the toolkit goes.
class WindowToolkit
{
public:
    // Silent, or speaking the words through the player.
    WindowToolkit();
    explicit WindowToolkit(WordPlayer &player);
    ~WindowToolkit();
    WindowToolkit(const WindowToolkit &) = delete;
    WindowToolkit &operator=(const WindowToolkit &) = delete;

    // The window with this name; the first call creates it with every control as designed,
    // later calls return it as it was last left. Any other name is a programming error.
    FittedWindow *obtainWindow(std::string_view name);

    // Shows the window, not modal, restored if it was minimised, and makes it the active one,
    // on the screen the pupil is looking at unless the pupil has moved it elsewhere. An
    // exercise window shown makes the other hidden ones give up their images.
    void showWindow(FittedWindow *window);
    // The window disappears; it, its controls, its state and its place stay as they are.
    void hideWindow(FittedWindow *window);
    // Ends the program: the event loop returns, no window is asked or runs closing code.
    static void endProgram();

    static bool labelVisible(const QLabel *label);
    static void setLabelVisible(QLabel *label, bool visible);
    static BgrColour labelBackground(const QLabel *label);
    static void setLabelBackground(QLabel *label, BgrColour colour);
    static void setLabelCaption(QLabel *label, std::string_view text);
    static void setButtonVisible(QPushButton *button, bool visible);

private:
    std::unique_ptr<FittedWindow> createWindow(std::string_view name);
    // The screen of the window shown, or, between a hide and a show, of the window hidden.
    const QScreen *screenInView() const;

    NoSound m_silence;
    WordPlayer &m_player;
    std::map<std::string, std::unique_ptr<FittedWindow>, std::less<>> m_windows;
    QPointer<QWidget> m_lastHidden;
};

// The menu window's name; the exercise windows are named by their word sets.
inline constexpr std::string_view menuWindowName = "Form3";

inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
