// SPDX-License-Identifier: GPL-3.0-or-later
#include "xprobe.h"

#include "displaysocket.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QFile>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <netdb.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

namespace {

// The X authority file, as libXau names it: XAUTHORITY, else .Xauthority in the home folder.
QString authorityFile()
{
    if (qEnvironmentVariableIsSet("XAUTHORITY"))
        return qEnvironmentVariable("XAUTHORITY");
    return qEnvironmentVariable("HOME") + QLatin1String("/.Xauthority");
}

// The largest authority file read: each entry takes some fifty bytes, and a user's file a few
// hundred.
constexpr off_t largestAuthorityFile = 1 << 20;

// Whether a file is the null device, which every reader finds empty.
bool isNullDevice(const struct stat &status)
{
    struct stat null = {};
    return S_ISCHR(status.st_mode) && stat("/dev/null", &null) == 0
        && status.st_rdev == null.st_rdev;
}

// What the authority file holds; empty where there is none, it cannot be opened, or it is
// the null device. Nothing where it is not a regular file of at most the largest size: a
// device that never ends (/dev/zero), or a pipe that nobody writes to, on which libXau and
// with it every X client reads or waits for ever; it is opened without waiting, to find out.
std::optional<QByteArray> authorityEntries()
{
    const QByteArray name = QFile::encodeName(authorityFile());
    const int file = open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return QByteArray();
    struct stat status = {};
    const bool known = fstat(file, &status) == 0;
    std::optional<QByteArray> entries;
    if (known && isNullDevice(status)) {
        entries = QByteArray();
    } else if (known && S_ISREG(status.st_mode) && status.st_size <= largestAuthorityFile) {
        QByteArray bytes(qsizetype(status.st_size), '\0');
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t got = read(file, bytes.data() + done, std::size_t(bytes.size() - done));
            if (got <= 0)
                break;
            done += got;
        }
        bytes.resize(done);
        entries = bytes;
    }
    close(file);
    return entries;
}

// The kinds of address in an X authority file.
enum AddressFamily : quint16 {
    internet = 0,
    internet6 = 6,
    local = 256, // by this machine's host name
    wild = 65535, // any address
};

// The cookie that libxcb offers the server on a connection, as libXau finds it: the first
// entry of the file for this machine by its host name on a local or loopback connection,
// else for the server's address, and for the display's number or for any; empty where
// there is none, nothing where the file is not one that can be read.
std::optional<QByteArray> cookieFor(const sockaddr *server, int number)
{
    quint16 family = local;
    QByteArray address;
    if (server->sa_family == AF_INET) {
        const in_addr &ip = reinterpret_cast<const sockaddr_in *>(server)->sin_addr;
        if (ip.s_addr != htonl(INADDR_LOOPBACK)) {
            family = internet;
            address = QByteArray(reinterpret_cast<const char *>(&ip), sizeof ip);
        }
    } else if (server->sa_family == AF_INET6) {
        const in6_addr &ip = reinterpret_cast<const sockaddr_in6 *>(server)->sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&ip)) {
            in_addr_t v4;
            std::memcpy(&v4, ip.s6_addr + 12, sizeof v4);
            if (v4 != htonl(INADDR_LOOPBACK)) {
                family = internet;
                address = QByteArray(reinterpret_cast<const char *>(ip.s6_addr + 12), 4);
            }
        } else if (!IN6_IS_ADDR_LOOPBACK(&ip)) {
            family = internet6;
            address = QByteArray(reinterpret_cast<const char *>(ip.s6_addr), 16);
        }
    }
    if (family == local) {
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) != 0)
            return {};
        address = host;
    }
    const QByteArray display = QByteArray::number(number);
    const std::optional<QByteArray> entries = authorityEntries();
    if (!entries)
        return std::nullopt;
    // Each entry: its family, then its address, display number, cookie name and cookie, each
    // a length and that many bytes; all numbers big-endian. Each entry takes at least its five
    // numbers, and so the reading ends with the entries; one cut short ends it, as in libXau.
    QDataStream in(*entries);
    const auto counted = [&in] {
        quint16 length = 0;
        in >> length;
        QByteArray bytes(length, '\0');
        if (in.readRawData(bytes.data(), length) != length)
            in.setStatus(QDataStream::ReadPastEnd);
        return bytes;
    };
    while (in.status() == QDataStream::Ok) {
        quint16 entryFamily = 0;
        in >> entryFamily;
        const QByteArray entryAddress = counted();
        const QByteArray entryNumber = counted();
        const QByteArray name = counted();
        QByteArray cookie = counted();
        if (in.status() == QDataStream::Ok
            && (entryFamily == wild || (entryFamily == family && entryAddress == address))
            && (entryNumber.isEmpty() || entryNumber == display) && name == "MIT-MAGIC-COOKIE-1")
            return cookie;
    }
    return QByteArray();
}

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
