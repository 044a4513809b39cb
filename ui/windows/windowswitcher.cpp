// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowswitcher.h"

#include "exerciselayout.h"
#include "exercisewindow.h"
#include "menuwindow.h"
#include "onwayland.h"

WindowSwitcher::WindowSwitcher()
    : m_player(m_silence)
{
}

WindowSwitcher::WindowSwitcher(WordPlayer &player)
    : m_player(player)
{
}

// Destroying a shown window resets its surface as hiding it does, and on Wayland meets the
// same race over its last frame: the window still shown is hidden as any other first.
WindowSwitcher::~WindowSwitcher()
{
    if (!onWayland())
        return;
    if (m_menu && m_menu->isVisible())
        m_toolkit.hideWindow(m_menu.get());
    for (const std::unique_ptr<ExerciseWindow> &window : m_sets) {
        if (window && window->isVisible())
            m_toolkit.hideWindow(window.get());
    }
}

MenuWindow *WindowSwitcher::menu()
{
    if (!m_menu) {
        m_menu = std::make_unique<MenuWindow>(m_toolkit.screenInView());
        QObject::connect(m_menu.get(), &MenuWindow::setChosen, m_menu.get(),
                         [this](int setNumber) { openSet(setNumber); });
        QObject::connect(m_menu.get(), &MenuWindow::finishChosen, m_menu.get(),
                         &WindowToolkit::endProgram);
    }
    return m_menu.get();
}

ExerciseWindow *WindowSwitcher::exerciseWindow(int setNumber)
{
    const WordSet &set = wordSet(setNumber);
    std::unique_ptr<ExerciseWindow> &window = m_sets[std::size_t(setNumber - 1)];
    if (!window) {
        window = std::make_unique<ExerciseWindow>(set, exerciseLayout(setNumber), m_player,
                                                  m_toolkit.screenInView());
        QObject::connect(window.get(), &ExerciseWindow::returnChosen, window.get(),
                         [this, setNumber] { returnToMenu(setNumber); });
    }
    return window.get();
}

void WindowSwitcher::showMenu()
{
    m_toolkit.showWindow(menu());
}

void WindowSwitcher::hideMenu()
{
    m_toolkit.hideWindow(menu());
}

void WindowSwitcher::openSet(int setNumber)
{
    ExerciseWindow *opened = exerciseWindow(setNumber);
    m_toolkit.showWindow(opened);
    // The other sets' windows give up the images of themselves: with every set opened they
    // would hold as much memory as their frames. The menu keeps its image, and so does the
    // set left for the menu, which the pupil opens again more often than another.
    for (const std::unique_ptr<ExerciseWindow> &window : m_sets) {
        if (window && window.get() != opened)
            window->releaseImage();
    }
    hideMenu();
}

void WindowSwitcher::returnToMenu(int setNumber)
{
    m_toolkit.hideWindow(exerciseWindow(setNumber));
    showMenu();
}
