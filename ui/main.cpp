// SPDX-License-Identifier: GPL-3.0-or-later
#include "afterframe.h"
#include "applicationsetup.h"
#include "lettersahead.h"
#include "platformcheck.h"
#include "pulseplayer.h"
#include "windowtoolkit.h"

#include <QApplication>

int main(int, char *argv[])
{
    if (!trainerCanStart())
        return 1;
    // The trainer takes no command line, not even the toolkit's own options.
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    setUpApplication();
    PulsePlayer player;
    WindowToolkit toolkit(player);
    FittedWindow *menu = toolkit.obtainWindow(menuWindowName);
    afterTheFirstFrame(menu, [&player] { player.open(); });
    rasteriseTheSetsLettersAfterTheFirstFrame(menu);
    toolkit.showWindow(menu);
    return application.exec();
}
