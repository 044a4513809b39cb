// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainerprogram.h"

#include "afterframe.h"
#include "applicationsetup.h"
#include "lettersahead.h"
#include "menuwindow.h"

#include <utility>

// The player and the switcher make nothing as they are made: the application is set up
// before any window or connection exists.
TrainerProgram::TrainerProgram(char *argv[])
    : m_application(m_argumentCount, argv)
    , m_windows(m_player)
{
    setUpApplication();
}

void TrainerProgram::prepareAfterTheFirstFrame(std::function<void()> lettersDone)
{
    MenuWindow *menu = m_windows.menu();
    afterTheFirstFrame(menu, [this] { m_player.open(); });
    rasteriseTheSetsLettersAfterTheFirstFrame(menu, std::move(lettersDone));
}

int TrainerProgram::run()
{
    m_windows.showMenu();
    return QApplication::exec();
}
