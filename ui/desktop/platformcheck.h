// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// Before the application object exists: which of Qt's platforms the windows will be shown
// on, and whether it can work. Qt itself, when no platform it tries can start, aborts the
// program with its own messages; the trainer finds out first and says in one sentence what
// is missing.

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
    // The first candidate whose plugin is installed and whose display answers; empty when
    // there is none.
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
