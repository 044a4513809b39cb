// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowtoolkit.h"

#include "captionnumber.h"
#include "doubleclickguard.h"
#include "fittedwindow.h"
#include "lastframe.h"
#include "onwayland.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <vector>

namespace {

// The program's windows that are shown now.
std::vector<FittedWindow *> shownWindows()
{
    std::vector<FittedWindow *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *window = qobject_cast<FittedWindow *>(widget);
        if (window && window->isVisible())
            shown.push_back(window);
    }
    return shown;
}

} // namespace

const QScreen *WindowToolkit::screenInView() const
{
    const std::vector<FittedWindow *> shown = shownWindows();
    if (!shown.empty())
        return shown.front()->screen();
    return m_lastHidden ? m_lastHidden->screen() : QGuiApplication::primaryScreen();
}

void WindowToolkit::showWindow(FittedWindow *window)
{
    window->prepareToShowOn(screenInView());
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    // A window mapped anew is stacked by the window manager and raised by its activation; a
    // raise of it more would change its place in the stack and so have Qt ask the X server
    // for its frame's margins again before its first frame. Only a window already shown,
    // perhaps under another, is raised.
    const bool shown = window->isVisible();
    window->show();
    if (shown)
        window->raise();
    window->activateWindow();
    DoubleClickGuard::windowShown(window);
}

void WindowToolkit::hideWindow(FittedWindow *window)
{
    // On Wayland the window draws no more, and hides once its last frame is answered.
    const bool wayland = onWayland();
    if (wayland) {
        window->setUpdatesEnabled(false);
        waitForTheLastFrameToBeAnswered(window->windowHandle());
    }
    window->hideInPlace();
    if (wayland)
        window->setUpdatesEnabled(true);
    m_lastHidden = window;
    // The window shown in its place appeared while this one still counted, and KWin numbered
    // it for their shared caption. KWin on X reads a title anew only when the window's
    // property has changed by the time it reads it, and would find the same one.
    if (!wayland)
        return;
    for (FittedWindow *other : shownWindows())
        dropCaptionNumber(other->windowHandle());
}

void WindowToolkit::endProgram()
{
    QCoreApplication::exit(0);
}

bool WindowToolkit::labelVisible(const QLabel *label)
{
    return label->isVisibleTo(label->window());
}

void WindowToolkit::setLabelVisible(QLabel *label, bool visible)
{
    label->setVisible(visible);
}

void WindowToolkit::setLabelBackground(QLabel *label, BgrColour colour)
{
    // Through the palette, not a style sheet: a style sheet makes every click several
    // times slower.
    QPalette palette = label->palette();
    palette.setColor(label->backgroundRole(), toQColor(colour));
    label->setPalette(palette);
}

void WindowToolkit::setLabelCaption(QLabel *label, std::string_view text)
{
    label->setText(fromUtf8(text));
}

void WindowToolkit::setButtonVisible(QPushButton *button, bool visible)
{
    button->setVisible(visible);
}
