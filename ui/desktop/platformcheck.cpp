// SPDX-License-Identifier: GPL-3.0-or-later
#include "platformcheck.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace {

// How long a display may take to take the connection, and then to answer the program's
// greeting: a display across the network or a server under load answers within them, a stopped
// X server or a hung forwarder never does.
constexpr int connectingTime = 2000;
constexpr int answeringTime = 5000;

// A connection to an address, or -1 where nothing listens there or it has not taken the
// connection within the connecting time.
int connectTo(int family, const sockaddr *address, socklen_t length)
{
    const int s = socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (s < 0)
        return -1;
    bool connected = connect(s, address, length) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd waiting {s, POLLOUT, 0};
        int error = 0;
        socklen_t size = sizeof error;
        connected = poll(&waiting, 1, connectingTime) == 1
            && getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    if (!connected)
        close(s);
    return connected ? s : -1;
}

// An abstract socket's name starts with a zero byte and is as long as its address says.
int connectToLocalSocket(const QByteArray &path, bool abstract)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::size_t start = abstract ? 1 : 0;
    if (start + path.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path + start, path.constData(), path.size());
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + start + path.size());
    return connectTo(AF_UNIX, reinterpret_cast<const sockaddr *>(&address), length);
}

// Writes all of a request at once, as a fresh connection takes it; false where the peer has
// hung up (which the program hears of here, not as a SIGPIPE).
bool sendAll(int s, const void *data, std::size_t size)
{
    return send(s, data, size, MSG_NOSIGNAL) == ssize_t(size);
}

// Reads exactly `size` bytes before the deadline; false where the peer hangs up or is silent.
bool readAll(int s, char *into, std::size_t size, const QDeadlineTimer &deadline)
{
    while (size > 0) {
        pollfd waiting {s, POLLIN, 0};
        if (poll(&waiting, 1, int(deadline.remainingTime())) != 1)
            return false;
        const ssize_t got = read(s, into, size);
        if (got <= 0 && !(got < 0 && (errno == EINTR || errno == EAGAIN)))
            return false;
        if (got > 0) {
            into += got;
            size -= std::size_t(got);
        }
    }
    return true;
}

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

// The scale factors at which the windows show: Qt takes any number in QT_SCALE_FACTOR, and at 0
// or less, or at a thousand, makes windows that no X server maps. At 10 the windows still fit a
// small screen (drawn smaller), at 0.1 a large one.
constexpr double smallestScale = 0.1;
constexpr double largestScale = 10;

// The address space that a start needs: about 105 MB on X with Debian 12's Qt, where Qt fails
// to start its X thread with less and shows nothing; the rest is room for other platforms,
// fonts and libraries.
constexpr rlim_t neededMemory = 200 << 20;

bool say(const QString &sentence)
{
    std::fprintf(stderr, "learn-english: %s.\n", qPrintable(sentence));
    return false;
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
        return say(
            QStringLiteral("there is no display to show the trainer on: %1").arg(choice.missing));
    }
    if (choice.platform != candidates.front())
        qputenv("QT_QPA_PLATFORM", choice.platform.toLocal8Bit());
    return true;
}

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

bool trainerCanStart()
{
    if (const QString problem = memoryProblem(); !problem.isEmpty())
        return say(problem);
    if (const QString problem = scaleFactorProblem(); !problem.isEmpty())
        return say(problem);
    return displayAvailable();
}
