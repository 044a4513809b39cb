// SPDX-License-Identifier: GPL-3.0-or-later
#include "xprobe.h"

#include "displaysocket.h"
#include "xauthority.h"

#include <QByteArrayList>
#include <QDeadlineTimer>

#include <netinet/in.h>
#include <sys/socket.h>

#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <optional>

namespace {

void appendPadded(QByteArray &to, const char *data, int size)
{
    to.append(data, size);
    to.append((4 - size % 4) % 4, '\0');
}

void append16(QByteArray &to, int value)
{
    to.append(char(value & 0xff));
    to.append(char((value >> 8) & 0xff));
}

// Greets the X server on a connection, as every client's first request does, with the
// cookie that the program would offer, and reads its answer: empty where it lets the program
// in, else what it does instead.
QString xGreetingProblem(int s, const sockaddr *server, int number, const QString &shown)
{
    QByteArray greeting;
    greeting.append('l'); // little-endian numbers
    greeting.append('\0');
    append16(greeting, 11);
    append16(greeting, 0);
    const std::optional<QByteArray> found = cookieFor(server, number);
    if (!found)
        return QStringLiteral("the trainer would read the cookie of the X display %1 from "
                              "XAUTHORITY (%2), which is not a regular file of at most %3 MiB: "
                              "unset XAUTHORITY, or set it to the file that xauth writes")
            .arg(shown, authorityFile())
            .arg(largestAuthorityFile >> 20);
    const QByteArray &cookie = *found;
    const QByteArray name = cookie.isEmpty() ? QByteArray() : "MIT-MAGIC-COOKIE-1";
    append16(greeting, int(name.size()));
    append16(greeting, int(cookie.size()));
    append16(greeting, 0);
    appendPadded(greeting, name.constData(), int(name.size()));
    appendPadded(greeting, cookie.constData(), int(cookie.size()));
    const QDeadlineTimer deadline(answeringTime);
    unsigned char answer[8];
    if (!sendAll(s, greeting.constData(), std::size_t(greeting.size()))
        || !readAll(s, reinterpret_cast<char *>(answer), sizeof answer, deadline))
        return QStringLiteral("the X display %1 does not answer within %2 seconds")
            .arg(shown)
            .arg(answeringTime / 1000);
    if (answer[0] == 1)
        return {};
    // Refused (0), with the reason's length in the second byte, or asked for more
    // authentication (2), with the reason filling the rest.
    const int rest = (answer[6] | answer[7] << 8) * 4;
    QByteArray reason(answer[0] == 0 ? std::min(int(answer[1]), rest) : rest, '\0');
    if (!readAll(s, reason.data(), std::size_t(reason.size()), deadline))
        reason.clear();
    const QString why = QString::fromLatin1(reason).trimmed();
    return QStringLiteral("the X display %1 refuses the trainer%2; whether it lets a program "
                          "in is up to its cookie in XAUTHORITY (%3) or to xhost")
        .arg(shown, why.isEmpty() ? QString() : QStringLiteral(" (\"%1\")").arg(why),
             authorityFile());
}

// Where nothing listens: "does not answer"; where something does, what its greeting says.
QString xServerProblem(int s, const sockaddr *server, int number, const QString &shown)
{
    if (s < 0)
        return QStringLiteral("the X display %1 does not answer").arg(shown);
    QString problem = xGreetingProblem(s, server, number, shown);
    close(s);
    return problem;
}

QString localXProblem(int number, const QString &shown)
{
    const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
    int s = connectToLocalSocket(path, true);
    if (s < 0)
        s = connectToLocalSocket(path, false);
    sockaddr local {};
    local.sa_family = AF_UNIX;
    return xServerProblem(s, &local, number, shown);
}

QString networkXProblem(const QByteArray &host, int number, const QString &shown)
{
    addrinfo wanted {};
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    const QByteArray port = QByteArray::number(6000 + number);
    if (getaddrinfo(host.constData(), port.constData(), &wanted, &found) != 0)
        return xServerProblem(-1, nullptr, number, shown);
    int s = -1;
    const sockaddr *server = nullptr;
    for (const addrinfo *a = found; a && s < 0; a = a->ai_next) {
        s = connectTo(a->ai_family, a->ai_addr, a->ai_addrlen);
        server = a->ai_addr;
    }
    QString problem = xServerProblem(s, server, number, shown);
    freeaddrinfo(found);
    return problem;
}

// DISPLAY is [protocol/][host]:number[.screen]. Without a host, or with "unix", it is this
// machine's X server, on the abstract socket that Xorg and Xvfb open or on the file in
// /tmp/.X11-unix; with a host, port 6000 + number there (as ssh's X forwarding gives).
QString xDisplayProblem(const QByteArray &display)
{
    const QString shown = QString::fromLocal8Bit(display);
    QByteArray protocol;
    QByteArray rest = display;
    if (const qsizetype slash = rest.indexOf('/'); slash > 0) {
        protocol = rest.left(slash);
        rest = rest.mid(slash + 1);
    }
    const qsizetype colon = rest.lastIndexOf(':');
    if (colon < 0)
        return xServerProblem(-1, nullptr, 0, shown);
    QByteArray host = rest.left(colon);
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    bool isNumber = false;
    const int number = rest.mid(colon + 1).split('.').front().toInt(&isNumber);
    if (!isNumber || number < 0)
        return xServerProblem(-1, nullptr, 0, shown);
    if (host.isEmpty() || host == "unix" || protocol == "unix")
        return localXProblem(number, shown);
    return networkXProblem(host, number, shown);
}

} // namespace

QString xProblem()
{
    if (!qEnvironmentVariableIsSet("DISPLAY")) {
        const bool waylandTried = qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
            || qgetenv("XDG_SESSION_TYPE") == "wayland";
        return waylandTried ? QStringLiteral("DISPLAY is not set")
                            : QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("DISPLAY is empty");
    return xDisplayProblem(display);
}
