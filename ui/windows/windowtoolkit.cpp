// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowtoolkit.h"

#include "captionnumber.h"
#include "doubleclickguard.h"
#include "exerciselayout.h"
#include "exercisewindow.h"
#include "lastframe.h"
#include "menuwindow.h"
#include "onwayland.h"
#include "wordsets.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

WindowToolkit::WindowToolkit()
    : m_player(m_silence)
{
}

WindowToolkit::WindowToolkit(WordPlayer &player)
    : m_player(player)
{
}

// Destroying a shown window resets its surface as hiding it does, and on Wayland meets the
// same race over its last frame: the window still shown is hidden as any other first.
WindowToolkit::~WindowToolkit()
{
    if (!onWayland())
        return;
    for (const auto &[name, window] : m_windows) {
        if (window->isVisible())
            hideWindow(window.get());
    }
}

FittedWindow *WindowToolkit::obtainWindow(std::string_view name)
{
    auto found = m_windows.find(name);
    if (found == m_windows.end())
        found = m_windows.emplace(std::string(name), createWindow(name)).first;
    return found->second.get();
}

std::unique_ptr<FittedWindow> WindowToolkit::createWindow(std::string_view name)
{
    if (name == menuWindowName)
        return std::make_unique<MenuWindow>(*this, screenInView());
    for (int set = 1; set <= SetCount; ++set) {
        if (wordSet(set).window == name)
            return std::make_unique<ExerciseWindow>(wordSet(set), exerciseLayout(set), *this,
                                                    m_player, screenInView());
    }
    std::fprintf(stderr, "learn-english: there is no window named %.*s\n", int(name.size()),
                 name.data());
    std::abort();
}

const QScreen *WindowToolkit::screenInView() const
{
    for (const auto &[name, window] : m_windows) {
        if (window->isVisible())
            return window->screen();
    }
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
    // A set's window shown makes the other sets' windows give up the images of themselves:
    // with every set opened they would hold as much memory as their frames. The menu keeps
    // its image, and so does the set left for the menu, which the pupil opens again more
    // often than another.
    if (window->objectName() == fromUtf8(menuWindowName))
        return;
    for (const auto &[name, other] : m_windows) {
        if (other.get() != window && name != menuWindowName)
            other->releaseImage();
    }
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
    for (const auto &[name, other] : m_windows) {
        if (other->isVisible())
            dropCaptionNumber(other->windowHandle());
    }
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

BgrColour WindowToolkit::labelBackground(const QLabel *label)
{
    return toBgrColour(label->palette().color(label->backgroundRole()));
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
