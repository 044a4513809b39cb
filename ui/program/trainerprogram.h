// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pulseplayer.h"
#include "windowswitcher.h"

#include <QApplication>

#include <functional>

// The trainer as its program starts it: the application object, made and set up for the
// windows' look, the words' sound and the five windows. Made once the platform is known to
// work (see trainerCanStart).
class TrainerProgram
{
public:
    // The trainer takes no command line, not even the toolkit's own options: of `argv` only
    // the program's name is read.
    explicit TrainerProgram(char *argv[]);

    WindowSwitcher &windows() { return m_windows; }

    // From the menu's first frame on, while the pupil reads it: the sound opens, and the
    // sets' letters are rasterised; `lettersDone`, if given, runs after the last set's.
    void prepareAfterTheFirstFrame(std::function<void()> lettersDone = {});

    // Shows the menu and runs the event loop until the program ends; returns its exit code.
    int run();

private:
    int m_argumentCount = 1;
    QApplication m_application;
    PulsePlayer m_player;
    WindowSwitcher m_windows;
};
