// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's checks before its application object exists, tied together in one answer.
// Which of Qt's platforms the windows will be shown on, and whether it can work, and whether
// the rest of the start can show a window. Qt itself, when no platform it tries can start,
// aborts the program with its own messages, waits for ever on a display that does not answer,
// and makes windows that never show at a scale factor of 0 or with too little memory; the
// trainer finds out first and says in one sentence what is missing.

#include <QString>
#include <QStringList>

struct PlatformChoice
{
    // The first candidate whose plugin is installed and whose display answers and lets the
    // program in; empty when there is none.
    QString platform;
    // When there is none: what is missing, one clause for each candidate.
    QString missing;
};
PlatformChoice choosePlatform(const QStringList &candidates, const QStringList &pluginDirectories);

// The program's check before it makes its application object: true when a platform can
// work, and then Qt is told to take that one where it would first try one that cannot (so
// that it says nothing about the failed one); false, after one sentence on standard error
// naming what is missing, when none can.
bool displayAvailable();

// The program's checks before it makes its application object, the memory and the scale
// factor first, then the display: true when the start can show the menu; false, after one
// sentence on standard error saying what is wrong, when it cannot.
bool trainerCanStart();
