// SPDX-License-Identifier: GPL-3.0-or-later
#include "applicationsetup.h"

#include "designedfont.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>

void setUpApplication()
{
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    QApplication::setStyle(fusion);
    QApplication::setPalette(fusion->standardPalette());
    installDefaultFont();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/learn-english.ico")));
    // Only the finish button and the menu's close box end the program; closing an exercise
    // window brings the menu back.
    QApplication::setQuitOnLastWindowClosed(false);
}
