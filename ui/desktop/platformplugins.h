// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which of Qt's platforms are tried, and whether the plugin of one is installed.
// Both are found as Qt 6.4 and 6.8 pick and load a platform plugin.

#include <QString>
#include <QStringList>

// The platforms Qt 6.4 and 6.8 try, in their order, from the environment: QT_QPA_PLATFORM
// where it is set (each entry with its arguments, as given); else Wayland first where
// WAYLAND_DISPLAY is set or XDG_SESSION_TYPE is "wayland", then X where DISPLAY is set,
// and X as the fallback.
QStringList platformCandidates();

// Where Qt looks for its platform plugins: QT_QPA_PLATFORM_PLUGIN_PATH, the "platforms"
// folders of QT_PLUGIN_PATH, and that of Qt's own plugin folder.
QStringList platformPluginDirectories();

// Whether a plugin of the platform (in lower case, as "xcb") is in one of the folders.
bool pluginInstalled(const QString &platform, const QStringList &directories);
