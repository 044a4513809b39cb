// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformcheck.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

// Connects and hangs up at once: whether anything listens there. A display across the
// network that has not answered within two seconds counts as not answering.
bool answers(int family, const sockaddr *address, socklen_t length)
{
    const int s = socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0)
        return false;
    bool connected = connect(s, address, length) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd waiting {s, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        connected = poll(&waiting, 1, 2000) == 1
            && getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    close(s);
    return connected;
}

// An abstract socket's name starts with a zero byte and is as long as its address says.
bool localSocketAnswers(const QByteArray &path, bool abstract)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::size_t start = abstract ? 1 : 0;
    if (start + path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + start, path.constData(), path.size());
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + start + path.size());
    return answers(AF_UNIX, reinterpret_cast<const sockaddr *>(&address), length);
}

bool networkSocketAnswers(const QByteArray &host, int port)
{
    addrinfo wanted {};
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.constData(), QByteArray::number(port).constData(), &wanted, &found) != 0)
        return false;
    bool any = false;
    for (const addrinfo *a = found; a && !any; a = a->ai_next)
        any = answers(a->ai_family, a->ai_addr, a->ai_addrlen);
    freeaddrinfo(found);
    return any;
}

// DISPLAY is [protocol/][host]:number[.screen]. Without a host, or with "unix", it is this
// machine's X server, on the abstract socket that Xorg and Xvfb open or on the file in
// /tmp/.X11-unix; with a host, port 6000 + number there (as ssh's X forwarding gives).
bool xDisplayAnswers(const QByteArray &display)
{
    QByteArray protocol;
    QByteArray rest = display;
    if (const qsizetype slash = rest.indexOf('/'); slash > 0) {
        protocol = rest.left(slash);
        rest = rest.mid(slash + 1);
    }
    const qsizetype colon = rest.lastIndexOf(':');
    if (colon < 0)
        return false;
    QByteArray host = rest.left(colon);
    if (host.startsWith('[') && host.endsWith(']'))
        host = host.mid(1, host.size() - 2);
    bool isNumber = false;
    const int number = rest.mid(colon + 1).split('.').front().toInt(&isNumber);
    if (!isNumber || number < 0)
        return false;
    if (host.isEmpty() || host == "unix" || protocol == "unix") {
        const QByteArray path = "/tmp/.X11-unix/X" + QByteArray::number(number);
        return localSocketAnswers(path, true) || localSocketAnswers(path, false);
    }
    return networkSocketAnswers(host, 6000 + number);
}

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
    if (!xDisplayAnswers(display))
        return QStringLiteral("the X display %1 does not answer")
            .arg(QString::fromLocal8Bit(display));
    return {};
}

// As the Wayland client library finds its compositor: a socket handed over in
// WAYLAND_SOCKET, else the one WAYLAND_DISPLAY names ("wayland-0" where it is not set),
// a path of its own or a name in XDG_RUNTIME_DIR.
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
    if (name.isEmpty() || !localSocketAnswers(path, false))
        return QStringLiteral("the Wayland display %1 does not answer").arg(shown);
    return {};
}

// Qt knows a platform plugin by the keys in its metadata, which are read from the file
// without loading it.
bool pluginInstalled(const QString &platform, const QStringList &directories)
{
    for (const QString &directory : directories) {
        for (const QFileInfo &file : QDir(directory).entryInfoList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
            for (const QJsonValue key :
                 meta.value(QLatin1String("MetaData"))[QLatin1String("Keys")].toArray()) {
                if (key.toString().compare(platform, Qt::CaseInsensitive) == 0)
                    return true;
            }
        }
    }
    return false;
}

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

} // namespace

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
        std::fprintf(stderr, "learn-english: there is no display to show the trainer on: %s.\n",
                     qPrintable(choice.missing));
        return false;
    }
    if (choice.platform != candidates.front())
        qputenv("QT_QPA_PLATFORM", choice.platform.toLocal8Bit());
    return true;
}
