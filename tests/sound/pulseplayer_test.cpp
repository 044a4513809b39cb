// SPDX-License-Identifier: GPL-3.0-or-later
// The player with a sound server of the test's own making, in the test's own thread, which
// answers as the test says: one whose output sounds a word long after it was sent, and one
// that hangs up.
#include "pulseplayer.h"
#include "pulseprotocol.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace PulseProtocol;
using namespace std::chrono_literals;

namespace {

constexpr std::uint32_t streamIndex = 7;
constexpr std::size_t headerSize = 20;

std::uint32_t numberAt(const std::uint8_t *at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8
        | std::uint32_t(at[3]);
}

void putNumber(Bytes &bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(std::uint8_t(value >> shift));
}

// A message from the player: its command and tag, then the rest of what it carries.
struct Request
{
    std::uint32_t command;
    std::uint32_t tag;
    Bytes body;

    // The stream corked: after the command and the tag, the stream and the flag.
    bool corks() const
    {
        return command == CorkPlaybackStream && body.size() >= 16 && body[10] == 'L'
            && numberAt(&body[11]) == streamIndex && body[15] == '1';
    }
};

// Listens where PULSE_SERVER names, and takes one connection from the player at a time.
class Server
{
public:
    Server()
    {
        const QByteArray path = QFile::encodeName(m_home.filePath(QStringLiteral("native")));
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener, 4) != 0)
            ADD_FAILURE() << "cannot listen at " << path.constData();
        qputenv("PULSE_SERVER", "unix:" + path);
    }
    ~Server()
    {
        for (const int socket : {m_peer, m_listener}) {
            if (socket >= 0)
                ::close(socket);
        }
    }
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // Once the player has connected; a connection before is let go.
    bool accept()
    {
        return QTest::qWaitFor([this] {
            const int peer = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (peer < 0)
                return false;
            if (m_peer >= 0)
                ::close(m_peer);
            m_peer = peer;
            m_received.clear();
            return true;
        });
    }

    // The player's next message, past the samples it sends, once it has come.
    std::optional<Request> next(int milliseconds = 5000)
    {
        std::optional<Request> request;
        const auto came = [&] {
            readAvailable();
            request = parse();
            return request.has_value();
        };
        return QTest::qWaitFor(came, milliseconds) ? request : std::nullopt;
    }

    // A reply to the request with the tag, carrying the numbers.
    void answer(std::uint32_t tag, std::initializer_list<std::uint32_t> numbers = {})
    {
        Bytes body;
        for (const std::uint32_t number : {std::uint32_t(Reply), tag}) {
            body.push_back('L');
            putNumber(body, number);
        }
        for (const std::uint32_t number : numbers) {
            body.push_back('L');
            putNumber(body, number);
        }
        Bytes frame;
        for (const std::uint32_t number : {std::uint32_t(body.size()), 0xffffffffU, 0U, 0U, 0U})
            putNumber(frame, number);
        frame.insert(frame.end(), body.begin(), body.end());
        ASSERT_EQ(::send(m_peer, frame.data(), frame.size(), MSG_NOSIGNAL), ssize_t(frame.size()));
    }

    // Says no more, as a server does that has gone.
    void hangUp() { ::shutdown(m_peer, SHUT_WR); }

    // Once the player has closed the connection, having read all it sent.
    bool closedByPlayer()
    {
        return QTest::qWaitFor([this] {
            std::uint8_t buffer[4096];
            ssize_t received;
            while ((received = ::recv(m_peer, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) { }
            return received == 0;
        });
    }

private:
    void readAvailable()
    {
        std::uint8_t buffer[65536];
        ssize_t received;
        while ((received = ::recv(m_peer, buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
            m_received.insert(m_received.end(), buffer, buffer + received);
    }
    std::optional<Request> parse()
    {
        while (m_received.size() >= headerSize) {
            const std::size_t length = numberAt(m_received.data());
            if (m_received.size() < headerSize + length)
                return {};
            const bool message = numberAt(m_received.data() + 4) == 0xffffffff;
            const Bytes body(m_received.begin() + headerSize,
                             m_received.begin() + std::ptrdiff_t(headerSize + length));
            m_received.erase(m_received.begin(),
                             m_received.begin() + std::ptrdiff_t(headerSize + length));
            if (message && body.size() >= 10)
                return Request {numberAt(&body[1]), numberAt(&body[6]), body};
        }
        return {};
    }

    QTemporaryDir m_home;
    int m_listener = -1;
    int m_peer = -1;
    Bytes m_received;
};

class PulsePlayerWithAServerOfItsOwn : public testing::Test
{
protected:
    // Connects the player and answers it as PulseAudio does, until a pick plays: the word's
    // length.
    std::chrono::milliseconds openStream(std::string_view english)
    {
        player.open();
        EXPECT_TRUE(server.accept());
        const std::optional<Request> auth = server.next();
        EXPECT_TRUE(auth && auth->command == Auth);
        if (!auth)
            return {};
        server.answer(auth->tag, {35});
        for (const Command command : {SetClientName, CreatePlaybackStream}) {
            const std::optional<Request> request = server.next();
            EXPECT_TRUE(request && request->command == command) << command;
            if (!request)
                return {};
            if (command == CreatePlaybackStream)
                server.answer(request->tag, {streamIndex, 3, 1600});
            else
                server.answer(request->tag, {1});
        }
        std::chrono::milliseconds length {};
        EXPECT_TRUE(QTest::qWaitFor([&] { return (length = player.play(english)) > 0ms; }));
        return length;
    }

    Server server;
    PulsePlayer player;
};

} // namespace

// On an output that sounds the word two seconds after it is sent (network speakers do),
// the word is not cut: the server says when it has sounded, in its answer to the drain,
// and only then is the stream corked, so that the server may rest.
TEST_F(PulsePlayerWithAServerOfItsOwn, corksTheStreamOnlyOnceTheServerSaysTheWordHasSounded)
{
    const std::chrono::milliseconds length = openStream("grandmother");
    ASSERT_GT(length, 0ms);

    std::vector<std::uint32_t> drains;
    const QDeadlineTimer sounded(length + std::chrono::seconds(2));
    while (true) {
        const std::optional<Request> request =
            server.next(int(std::max<qint64>(0, sounded.remainingTime())));
        if (!request && sounded.hasExpired())
            break;
        if (!request)
            continue;
        EXPECT_FALSE(request->corks()) << "corked before the server said the word had sounded";
        if (request->command == DrainPlaybackStream)
            drains.push_back(request->tag);
        else
            server.answer(request->tag);
    }

    for (const std::uint32_t tag : drains)
        server.answer(tag);
    bool corked = false;
    while (const std::optional<Request> request = server.next()) {
        if ((corked = request->corks()))
            break;
    }
    EXPECT_TRUE(corked) << "the stream plays on after the server said the word had sounded";
}

// A read of nothing is the server's hang-up: the player lets the connection go at once,
// rather than read on for ever with the event loop waking it each turn, and the next pick
// connects again.
TEST_F(PulsePlayerWithAServerOfItsOwn, letsAServerThatHangsUpGoAndTheNextPickConnectsAgain)
{
    ASSERT_GT(openStream("son"), 0ms);
    server.hangUp();
    EXPECT_TRUE(server.closedByPlayer()) << "the hang-up taken for nothing come yet";
    EXPECT_EQ(player.play("son"), 0ms) << "a word played to a server that has gone";
    EXPECT_TRUE(server.accept()) << "the next pick did not connect again";
}
