// SPDX-License-Identifier: GPL-3.0-or-later
#include "applicationsetup.h"

#include "accessibleinterfaces.h"
#include "designedfont.h"
#include "lightpalette.h"
#include "programicon.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <cstdio>

bool displayAvailable()
{
    for (const char *variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    }
    std::fputs("learn-english: there is no display to show the trainer on; start it from a "
               "desktop session (DISPLAY is not set).\n",
               stderr);
    return false;
}

void setUpApplication()
{
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(fusion);
    QApplication::setPalette(lightPalette());
    installDefaultFont();
    giveWindowsTheProgramIconAfterTheirFirstFrame();
    // Only the finish button and the menu's close box end the program; closing an exercise
    // window brings the menu back.
    QApplication::setQuitOnLastWindowClosed(false);
    // The name a screen reader gives the program; the window titles, which end with it,
    // stay as they are.
    QApplication::setApplicationDisplayName(QStringLiteral("Изучи английский язык"));
    installAccessibleInterfaces();
}
