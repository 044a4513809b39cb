// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowtoolkit.h"
#include "wordplayer.h"
#include "wordsets.h"

#include <array>
#include <memory>

class ExerciseWindow;
class MenuWindow;

// The program's five windows and the switching between them that the pupil asks for. Each
// window is made the first time it is needed and lives, hidden or shown, until the switcher
// goes; the windows only say what the pupil chose.
class WindowSwitcher
{
public:
    // Silent, or speaking the words through the player.
    WindowSwitcher();
    explicit WindowSwitcher(WordPlayer &player);
    ~WindowSwitcher();
    WindowSwitcher(const WindowSwitcher &) = delete;
    WindowSwitcher &operator=(const WindowSwitcher &) = delete;

    // Each as it was last left; made, with every control as designed, on the first call.
    MenuWindow *menu();
    ExerciseWindow *exerciseWindow(int setNumber); // 1..SetCount

    // The menu shown, as the program starts it, or hidden again.
    void showMenu();
    void hideMenu();

private:
    // From the menu to a set the set's window shows first, so that the pupil is never left
    // without a window, and the menu hides after it; back from a set, its window hides
    // first and the menu shows after it.
    void openSet(int setNumber);
    void returnToMenu(int setNumber);

    NoSound m_silence;
    WordPlayer &m_player;
    WindowToolkit m_toolkit;
    std::unique_ptr<MenuWindow> m_menu;
    std::array<std::unique_ptr<ExerciseWindow>, SetCount> m_sets;
};
