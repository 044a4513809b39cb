// SPDX-License-Identifier: GPL-3.0-or-later
#include "xauthority.h"

#include <QDataStream>
#include <QFile>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace {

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

} // namespace

QString authorityFile()
{
    if (qEnvironmentVariableIsSet("XAUTHORITY"))
        return qEnvironmentVariable("XAUTHORITY");
    return qEnvironmentVariable("HOME") + QLatin1String("/.Xauthority");
}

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
