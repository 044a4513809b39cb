// SPDX-License-Identifier: GPL-3.0-or-later
// The player with a sound server of the test's own making, in the test's own thread, which
// answers as the test says: one whose output sounds a word long after it was sent, one that
// hangs up and comes back, one that never opens the stream, and one that floods the player.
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
#include <functional>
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

// A message of the server's: its command and tag, then the numbers.
Bytes message(std::uint32_t command, std::uint32_t tag,
              std::initializer_list<std::uint32_t> numbers = {})
{
    Bytes body;
    for (const std::uint32_t number : {command, tag}) {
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
    return frame;
}

// Samples on a stream, which a server sends only to a stream that records.
Bytes samplesOn(std::uint32_t stream, std::size_t size)
{
    Bytes frame;
    for (const std::uint32_t number : {std::uint32_t(size), stream, 0U, 0U, 0U})
        putNumber(frame, number);
    frame.resize(frame.size() + size, 0x55);
    return frame;
}

// Listens where PULSE_SERVER names, and takes one connection from the player at a time.
class Server
{
public:
    Server()
    {
        listen();
        qputenv("PULSE_SERVER", "unix:" + m_path);
    }
    ~Server() { stop(); }
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    // Goes, with its connection, and listens again at the same place, as a server does that
    // has restarted.
    void restart()
    {
        stop();
        ::unlink(m_path.constData());
        listen();
    }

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
            m_sampleBytes = 0;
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
        send(message(Reply, tag, numbers));
    }
    void send(const Bytes &bytes)
    {
        ASSERT_EQ(::send(m_peer, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }

    // Says no more, as a server does that has gone.
    void hangUp() { ::shutdown(m_peer, SHUT_WR); }

    // Once the player has closed the connection, having read all it sent.
    bool closedByPlayer(int milliseconds = 5000)
    {
        return QTest::qWaitFor([this] { return closed(); }, milliseconds);
    }

    // Sends the bytes again and again, as fast as the player takes them, until the player
    // closes the connection.
    bool floodUntilClosed(const Bytes &bytes)
    {
        Bytes unsent;
        return QTest::qWaitFor(
            [&] {
                while (unsent.size() < 65536)
                    unsent.insert(unsent.end(), bytes.begin(), bytes.end());
                const ssize_t sent =
                    ::send(m_peer, unsent.data(), unsent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (sent > 0)
                    unsent.erase(unsent.begin(), unsent.begin() + sent);
                else if (errno == EPIPE || errno == ECONNRESET)
                    return true;
                return closed();
            },
            10000);
    }

    // The bytes of samples that the player sent on this connection before it asked the
    // server to drain the stream, once it has asked.
    std::optional<std::size_t> samplesBeforeTheDrain()
    {
        while (const std::optional<Request> request = next()) {
            if (request->command == DrainPlaybackStream)
                return m_sampleBytes;
        }
        return {};
    }

private:
    void listen()
    {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, m_path.constData(), std::size_t(m_path.size()));
        m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener, 4) != 0)
            ADD_FAILURE() << "cannot listen at " << m_path.constData();
    }
    void stop()
    {
        for (int *socket : {&m_peer, &m_listener}) {
            if (*socket >= 0)
                ::close(*socket);
            *socket = -1;
        }
    }
    // Whether the player has closed the connection; what it sent before is read and let go.
    bool closed()
    {
        std::uint8_t buffer[4096];
        ssize_t received;
        while ((received = ::recv(m_peer, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) { }
        // The player may close it with the server's messages still unread.
        return received == 0 || (received < 0 && errno == ECONNRESET);
    }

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
            if (!message)
                m_sampleBytes += length;
            else if (body.size() >= 10)
                return Request {numberAt(&body[1]), numberAt(&body[6]), body};
        }
        return {};
    }

    QTemporaryDir m_home;
    QByteArray m_path = QFile::encodeName(m_home.filePath(QStringLiteral("native")));
    int m_listener = -1;
    int m_peer = -1;
    Bytes m_received;
    std::size_t m_sampleBytes = 0;
};

class PulsePlayerWithAServerOfItsOwn : public testing::Test
{
protected:
    // The player's authorisation, once it has come.
    std::optional<Request> authorisation()
    {
        EXPECT_TRUE(server.accept()) << "the player did not connect";
        std::optional<Request> auth = server.next();
        EXPECT_TRUE(auth && auth->command == Auth);
        return auth && auth->command == Auth ? auth : std::nullopt;
    }
    // Answers the player's authorisation, then its name and its stream, as PulseAudio does.
    bool answerUntilTheStreamIsOpen(std::uint32_t authorisationTag,
                                    const std::function<void()> &beforeTheStreamOpens = {})
    {
        server.answer(authorisationTag, {35});
        for (const Command command : {SetClientName, CreatePlaybackStream}) {
            const std::optional<Request> request = server.next();
            EXPECT_TRUE(request && request->command == command) << command;
            if (!request)
                return false;
            if (command == CreatePlaybackStream && beforeTheStreamOpens)
                beforeTheStreamOpens();
            if (command == CreatePlaybackStream)
                server.answer(request->tag, {streamIndex, 3, 1600});
            else
                server.answer(request->tag, {1});
        }
        return true;
    }
    // Once the player has connected, answered until its stream is open.
    bool openStreamOfTheConnection()
    {
        const std::optional<Request> auth = authorisation();
        return auth && answerUntilTheStreamIsOpen(auth->tag);
    }
    // Connects the player and answers it as PulseAudio does, until a pick plays: the word's
    // length.
    std::chrono::milliseconds openStream(std::string_view english)
    {
        player.open();
        if (!openStreamOfTheConnection())
            return {};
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
// rather than read on for ever with the event loop waking it each turn. The next pick
// connects again, and once the server is back at the same place, as after a restart, it is
// heard as soon as the stream is open.
TEST_F(PulsePlayerWithAServerOfItsOwn,
       aServerThatHangsUpIsLetGoAndTheFirstPickAfterItsReturnIsHeard)
{
    ASSERT_GT(openStream("son"), 0ms);
    server.hangUp();
    EXPECT_TRUE(server.closedByPlayer()) << "the hang-up taken for nothing come yet";

    server.restart();
    const std::chrono::milliseconds length = player.play("grandmother");
    EXPECT_GT(length, 0ms) << "the pick that connects again said to go unheard";
    ASSERT_TRUE(openStreamOfTheConnection()) << "the pick did not connect again";
    const std::optional<std::size_t> heard = server.samplesBeforeTheDrain();
    ASSERT_TRUE(heard.has_value()) << "the first pick after the server came back went unheard";
    EXPECT_EQ(std::chrono::milliseconds(*heard / 32), length);
}

// Picks while the player authorises itself and while the stream opens: the latest is
// played once the stream is open, the one before it not at all.
TEST_F(PulsePlayerWithAServerOfItsOwn, theLatestPickWhileTheStreamOpensIsPlayedOnceItIsOpen)
{
    player.open();
    const std::optional<Request> auth = authorisation();
    ASSERT_TRUE(auth.has_value());
    EXPECT_GT(player.play("son"), 0ms);
    std::chrono::milliseconds length {};
    ASSERT_TRUE(answerUntilTheStreamIsOpen(auth->tag, [&] { length = player.play("her"); }));
    EXPECT_GT(length, 0ms);
    const std::optional<std::size_t> heard = server.samplesBeforeTheDrain();
    ASSERT_TRUE(heard.has_value()) << "the word picked while the stream opened went unheard";
    EXPECT_EQ(std::chrono::milliseconds(*heard / 32), length) << "not the latest word alone";
}

// A server that takes the connection and never opens the stream: it does not answer the
// authorisation, answers another request than the player's, or answers with what is no
// answer. The player lets it go within about two seconds, and the next pick finds the server
// that has taken its place, and is heard.
TEST_F(PulsePlayerWithAServerOfItsOwn,
       aServerThatNeverOpensTheStreamIsLetGoAndTheNextPickConnectsAgain)
{
    struct Case
    {
        const char *what;
        std::function<Bytes(std::uint32_t authorisationTag)> answer;
    };
    const Case cases[] = {
        {"no answer", [](std::uint32_t) { return Bytes(); }},
        {"another tag", [](std::uint32_t tag) { return message(Reply, tag + 1, {35}); }},
        {"a command that answers nothing",
         [](std::uint32_t tag) { return message(CreatePlaybackStream, tag, {35}); }},
    };
    player.open();
    for (const Case &c : cases) {
        const std::optional<Request> auth = authorisation();
        ASSERT_TRUE(auth.has_value()) << c.what;
        if (const Bytes answer = c.answer(auth->tag); !answer.empty())
            server.send(answer);
        // The player waits two seconds; a loaded machine may take longer to tell it.
        EXPECT_TRUE(server.closedByPlayer(20000)) << c.what << ": still waiting for the stream";

        server.restart();
        const std::chrono::milliseconds length = player.play("son");
        ASSERT_TRUE(openStreamOfTheConnection()) << c.what << ": the next pick did not connect";
        const std::optional<std::size_t> heard = server.samplesBeforeTheDrain();
        EXPECT_TRUE(heard && std::chrono::milliseconds(*heard / 32) == length)
            << c.what << ": the next pick went unheard";
        // Gone again, and picked from before the player has seen it go: the pick connects
        // for the next case.
        server.restart();
        EXPECT_GT(player.play("son"), 0ms) << c.what;
    }
}

// A server that floods the player once the stream is open, with what no answer is (samples,
// which only a stream that records gets), with more of the server's own messages than a
// stream can need, or that goes in the middle of a frame: the player lets the connection
// go, so that it takes no more of the processor, and the next pick connects again.
TEST_F(PulsePlayerWithAServerOfItsOwn, aServerThatFloodsThePlayerOrGoesMidFrameIsLetGo)
{
    struct Case
    {
        const char *what;
        Bytes bytes;
        // Sent again and again, else once before the server goes.
        bool flood;
    };
    const Bytes request = message(SamplesRequest, unasked, {streamIndex, 1600});
    const Case cases[] = {
        {"samples on the first stream", samplesOn(0, 4096), true},
        {"samples on the player's stream", samplesOn(streamIndex, 64), true},
        {"requests for samples", request, true},
        {"half a frame", Bytes(request.begin(), request.begin() + 30), false},
    };
    ASSERT_GT(openStream("son"), 0ms);
    for (const Case &c : cases) {
        if (c.flood) {
            EXPECT_TRUE(server.floodUntilClosed(c.bytes)) << c.what << ": still read";
        } else {
            server.send(c.bytes);
            server.hangUp();
            EXPECT_TRUE(server.closedByPlayer()) << c.what << ": still read";
        }
        EXPECT_GT(player.play("son"), 0ms) << c.what;
        ASSERT_TRUE(openStreamOfTheConnection()) << c.what << ": the next pick did not connect";
        EXPECT_TRUE(server.samplesBeforeTheDrain().has_value())
            << c.what << ": the next pick went unheard";
    }
}
