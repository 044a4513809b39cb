// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The reader of the X authority file, as libXau reads it for libxcb, which Qt 6.4's and 6.8's X
// platform offers the server's cookie through: XAUTHORITY, else ~/.Xauthority.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <optional>

struct sockaddr;

// The X authority file, as libXau names it: XAUTHORITY, else .Xauthority in the home folder.
QString authorityFile();

// The largest authority file read: each entry takes some fifty bytes, and a user's file a few
// hundred.
inline constexpr off_t largestAuthorityFile = 1 << 20;

// The cookie that libxcb offers the server on a connection, as libXau finds it: the first
// entry of the file for this machine by its host name on a local or loopback connection,
// else for the server's address, and for the display's number or for any; empty where
// there is none, nothing where the file is not one that can be read.
std::optional<QByteArray> cookieFor(const sockaddr *server, int number);
