// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformcheck.h"

#include "platformplugins.h"
#include "startlimits.h"
#include "waylandprobe.h"
#include "xprobe.h"

#include <cstdio>

namespace {

// What keeps one candidate from working; empty when nothing does.
QString problemOf(const QString &candidate, const QStringList &pluginDirectories)
{
    const QString platform = candidate.section(QLatin1Char(':'), 0, 0).toLower();
    const bool wayland = platform.startsWith(QLatin1String("wayland"));
    if (!pluginInstalled(platform, pluginDirectories)) {
        return QStringLiteral("Qt's platform plugin \"%1\" is not installed%2")
            .arg(platform,
                 wayland ? QStringLiteral(" (it comes in the package qt6-wayland)") : QString());
    }
    if (platform == QLatin1String("xcb"))
        return xProblem();
    if (wayland)
        return waylandProblem();
    return {};
}

bool say(const QString &sentence)
{
    std::fprintf(stderr, "learn-english: %s.\n", qPrintable(sentence));
    return false;
}

} // namespace

PlatformChoice choosePlatform(const QStringList &candidates, const QStringList &pluginDirectories)
{
    QStringList problems;
    for (const QString &candidate : candidates) {
        const QString problem = problemOf(candidate, pluginDirectories);
        if (problem.isEmpty())
            return {candidate, {}};
        problems << problem;
    }
    return {{}, problems.join(QLatin1String(", and "))};
}

bool displayAvailable()
{
    const QStringList candidates = platformCandidates();
    const PlatformChoice choice = choosePlatform(candidates, platformPluginDirectories());
    if (choice.platform.isEmpty()) {
        return say(
            QStringLiteral("there is no display to show the trainer on: %1").arg(choice.missing));
    }
    if (choice.platform != candidates.front())
        qputenv("QT_QPA_PLATFORM", choice.platform.toLocal8Bit());
    return true;
}

bool trainerCanStart()
{
    if (const QString problem = memoryProblem(); !problem.isEmpty())
        return say(problem);
    if (const QString problem = scaleFactorProblem(); !problem.isEmpty())
        return say(problem);
    return displayAvailable();
}
