// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// How much a sound server may send the player before it counts as flooding it. Whatever the
// player sends renews it: it covers the answers, and the few messages of the server's own
// that a stream gets while a word plays (REQUEST, UNDERFLOW, STARTED, ...), many times over.
// A server past it sends what nothing the player asked for needs.
class ServerAllowance
{
public:
    void renew() { m_left = afterEachSend; }
    // What the server has sent: false once that is more than it was allowed.
    bool spend(std::size_t bytes)
    {
        if (bytes > m_left)
            return false;
        m_left -= bytes;
        return true;
    }

private:
    static constexpr std::size_t afterEachSend = std::size_t(64) * 1024;
    std::size_t m_left = 0;
};
