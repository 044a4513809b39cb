// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformplugins.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Whether the plugin in the file says it is the platform's: Qt knows a platform plugin by the
// keys in its metadata, which are read from the file without loading it. The plugin found
// stays known to Qt, which then takes its metadata from here when it looks for its platform,
// rather than reading the file a second time.
bool pluginOf(const QString &platform, const QString &file)
{
    static std::unique_ptr<QPluginLoader> found;
    auto plugin = std::make_unique<QPluginLoader>(file);
    const QJsonObject meta = plugin->metaData();
    for (const QJsonValue key :
         meta.value(QLatin1String("MetaData"))[QLatin1String("Keys")].toArray()) {
        if (key.toString().compare(platform, Qt::CaseInsensitive) == 0) {
            found = std::move(plugin);
            return true;
        }
    }
    return false;
}

} // namespace

// Qt's own plugins are named after their platform, libqxcb.so for "xcb": that file is read
// first, and the folders are listed only where it is not there or is not the platform's
// (listing them costs half the check). In a folder the files whose names begin so, as
// libqwayland-generic.so for "wayland", are read before the rest.
bool pluginInstalled(const QString &platform, const QStringList &directories)
{
    const QString prefix = QLatin1String("libq") + platform;
    const QString named = prefix + QLatin1String(".so");
    for (const QString &directory : directories) {
        const QString file = directory + QLatin1Char('/') + named;
        if (QFileInfo::exists(file) && pluginOf(platform, file))
            return true;
    }
    for (const QString &directory : directories) {
        QFileInfoList files = QDir(directory).entryInfoList(QDir::Files);
        std::stable_partition(files.begin(), files.end(), [&](const QFileInfo &file) {
            return file.fileName().startsWith(prefix, Qt::CaseInsensitive);
        });
        for (const QFileInfo &file : std::as_const(files)) {
            if (file.fileName() != named && pluginOf(platform, file.absoluteFilePath()))
                return true;
        }
    }
    return false;
}

QStringList platformCandidates()
{
    const QString asked = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!asked.isEmpty())
        return asked.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList candidates;
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland")
        candidates << QStringLiteral("wayland");
    candidates << QStringLiteral("xcb");
    return candidates;
}

QStringList platformPluginDirectories()
{
    QStringList directories;
    if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        directories << own;
    for (const QString &path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts))
        directories << path + QLatin1String("/platforms");
    directories << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1String("/platforms");
    return directories;
}
