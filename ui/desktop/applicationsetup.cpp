// SPDX-License-Identifier: GPL-3.0-or-later
#include "applicationsetup.h"

#include "accessibleinterfaces.h"
#include "designedfont.h"
#include "lightpalette.h"
#include "programicon.h"
#include "programtitle.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

void setUpApplication()
{
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(fusion);
    QApplication::setPalette(lightPalette());
    QApplication::setFont(designedFont(defaultFont));
    giveWindowsTheProgramIconAfterTheirFirstFrame();
    // Only the finish button and the menu's close box end the program; closing an exercise
    // window brings the menu back.
    QApplication::setQuitOnLastWindowClosed(false);
    // The name a screen reader gives the program; the window titles, which end with it,
    // stay as they are.
    QApplication::setApplicationDisplayName(QString::fromUtf8(programTitle));
    installAccessibleInterfaces();
}
