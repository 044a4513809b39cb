// SPDX-License-Identifier: GPL-3.0-or-later
#include "waylandprobe.h"

#include "displaysocket.h"

#include <QDeadlineTimer>

#include <unistd.h>

namespace {

// Whether a compositor answers on a connection: it is asked for the round trip that every
// client makes first, wl_display.sync (the display, object 1, request 0, size 12, with its
// callback as the new object 2), and its first event must come within the answering time.
bool waylandAnswers(int s)
{
    const quint32 sync[] = {1, 12 << 16 | 0, 2};
    char header[8];
    return sendAll(s, sync, sizeof sync)
        && readAll(s, header, sizeof header, QDeadlineTimer(answeringTime));
}

} // namespace

QString waylandProblem()
{
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return {};
    const QByteArray name =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ? qgetenv("WAYLAND_DISPLAY") : "wayland-0";
    const QString shown = QLatin1Char('"') + QString::fromLocal8Bit(name) + QLatin1Char('"');
    QByteArray path = name;
    if (!name.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return QStringLiteral(
                       "XDG_RUNTIME_DIR, the folder of the Wayland display %1, is not set")
                .arg(shown);
        path = runtime + '/' + name;
    }
    const int s = name.isEmpty() ? -1 : connectToLocalSocket(path, false);
    if (s < 0)
        return QStringLiteral("the Wayland display %1 does not answer").arg(shown);
    const bool answers = waylandAnswers(s);
    close(s);
    if (!answers)
        return QStringLiteral("the Wayland display %1 does not answer within %2 seconds")
            .arg(shown)
            .arg(answeringTime / 1000);
    return {};
}
