// SPDX-License-Identifier: GPL-3.0-or-later
#include "displaysocket.h"

#include <sys/un.h>

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

bool sendAll(int s, const void *data, std::size_t size)
{
    return send(s, data, size, MSG_NOSIGNAL) == ssize_t(size);
}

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
