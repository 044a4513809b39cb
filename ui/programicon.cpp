// SPDX-License-Identifier: GPL-3.0-or-later
#include "programicon.h"

QIcon programIcon()
{
    QIcon icon(QStringLiteral(":/learn-english.ico"));
    for (int size : {48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/learn-english-%1.png").arg(size), QSize(size, size));
    return icon;
}
