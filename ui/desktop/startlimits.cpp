// SPDX-License-Identifier: GPL-3.0-or-later
#include "startlimits.h"

#include <QByteArray>

#include <sys/resource.h>

namespace {

// The scale factors at which the windows show: Qt 6.4 takes any number in QT_SCALE_FACTOR, and at
// 0 or less, or at a thousand, makes windows that no X server maps. At 10 the windows still fit a
// small screen (drawn smaller), at 0.1 a large one.
constexpr double smallestScale = 0.1;
constexpr double largestScale = 10;

// The address space that a start needs: Qt 6.4 needs about 105 MB on X, and with less fails to
// start its X thread and shows nothing; the rest is room for other platforms, fonts and
// libraries.
constexpr rlim_t neededMemory = 200 << 20;

} // namespace

QString scaleFactorProblem()
{
    // As Qt reads it: what is not a number is not taken at all.
    bool isNumber = false;
    const QByteArray asked = qgetenv("QT_SCALE_FACTOR");
    const double factor = asked.toDouble(&isNumber);
    if (!isNumber || (factor >= smallestScale && factor <= largestScale))
        return {};
    return QStringLiteral("QT_SCALE_FACTOR is %1, and the windows show only at a scale factor "
                          "from %2 to %3: unset it, or set one in that range")
        .arg(QString::fromLocal8Bit(asked))
        .arg(smallestScale)
        .arg(largestScale);
}

QString memoryProblem()
{
    rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY
        || limit.rlim_cur >= neededMemory)
        return {};
    return QStringLiteral("the trainer may use no more than %1 MB of memory (ulimit -v), and it "
                          "needs %2 MB: raise the limit to that, or start it without one")
        .arg(limit.rlim_cur >> 20)
        .arg(neededMemory >> 20);
}
