// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Before the application object exists: which of Qt's platforms the windows will be shown
// on, and whether it can work, and whether the rest of the start can show a window. Qt
// itself, when no platform it tries can start, aborts the program with its own messages,
// waits for ever on a display that does not answer, and makes windows that never show at a
// scale factor of 0 or with too little memory; the trainer finds out first and says in one
// sentence what is missing.

// What keeps the windows from showing at the scale factor that QT_SCALE_FACTOR asks for, which
// Qt takes where it is a number; empty where nothing does.
QString scaleFactorProblem();

// What keeps the start from having the memory it needs (ulimit -v); empty where nothing does.
QString memoryProblem();

// The platforms Qt 6.4 tries, in its order, from the environment: QT_QPA_PLATFORM where it
// is set (each entry with its arguments, as given); else Wayland first where
// WAYLAND_DISPLAY is set or XDG_SESSION_TYPE is "wayland", then X where DISPLAY is set,
// and X as the fallback.
QStringList platformCandidates();

// Where Qt looks for its platform plugins: QT_QPA_PLATFORM_PLUGIN_PATH, the "platforms"
// folders of QT_PLUGIN_PATH, and that of Qt's own plugin folder.
QStringList platformPluginDirectories();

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
