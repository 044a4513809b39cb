// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A connection to a display's socket, and its requests and answers within the display's times.

#include <QByteArray>
#include <QDeadlineTimer>

#include <sys/socket.h>

#include <cstddef>

// How long a display may take to take the connection, and then to answer the program's
// greeting: a display across the network or a server under load answers within them, a stopped
// X server or a hung forwarder never does.
constexpr int connectingTime = 2000;
constexpr int answeringTime = 5000;

// A connection to an address, or -1 where nothing listens there or it has not taken the
// connection within the connecting time.
int connectTo(int family, const sockaddr *address, socklen_t length);

// A connection to a socket of this machine by its path, or by its name where it is abstract;
// -1 as for connectTo().
int connectToLocalSocket(const QByteArray &path, bool abstract);

// Writes all of a request at once, as a fresh connection takes it; false where the peer has
// hung up (which the program hears of here, not as a SIGPIPE).
bool sendAll(int s, const void *data, std::size_t size);

// Reads exactly `size` bytes before the deadline; false where the peer hangs up or is silent.
bool readAll(int s, char *into, std::size_t size, const QDeadlineTimer &deadline);
