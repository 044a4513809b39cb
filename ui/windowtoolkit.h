// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bgrcolour.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <string_view>

class QLabel;
class QPushButton;
class QWidget;

// Our thin layer over Qt Widgets: the only operations that the windows perform on windows
// and controls. It also keeps the program's five windows, "Form1" to "Form5": each is made
// the first time it is obtained and lives, hidden or shown, until the toolkit goes.
class WindowToolkit
{
public:
    WindowToolkit();
    ~WindowToolkit();
    WindowToolkit(const WindowToolkit &) = delete;
    WindowToolkit &operator=(const WindowToolkit &) = delete;

    // The window with this name; the first call creates it with every control as designed,
    // later calls return it as it was last left. Any other name is a programming error.
    QWidget *obtainWindow(std::string_view name);

    // Shows the window, not modal, restored if it was minimised, and makes it the active one.
    static void showWindow(QWidget *window);
    // The window disappears; it, its controls and its state stay as they are.
    static void hideWindow(QWidget *window);
    // Ends the program: the event loop returns, no window is asked or runs closing code.
    static void endProgram();

    static bool labelVisible(const QLabel *label);
    static void setLabelVisible(QLabel *label, bool visible);
    static BgrColour labelBackground(const QLabel *label);
    static void setLabelBackground(QLabel *label, BgrColour colour);
    static void setLabelCaption(QLabel *label, std::string_view text);
    static void setButtonVisible(QPushButton *button, bool visible);

private:
    std::unique_ptr<QWidget> createWindow(std::string_view name);

    std::map<std::string, std::unique_ptr<QWidget>, std::less<>> m_windows;
};

// The menu window's name; the exercise windows are named by their word sets.
inline constexpr std::string_view menuWindowName = "Form3";

inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
