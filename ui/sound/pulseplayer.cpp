// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulseplayer.h"

#include "programtitle.h"

#include <QByteArray>
#include <QResource>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The samples as the build made them: 16-bit, mono, 16 kHz.
constexpr std::uint32_t wordRate = 16000;
constexpr int bytesPerMillisecond = 32;
// Short enough that a pick is heard at once; the server keeps the rest of the word.
constexpr std::uint32_t bufferedAhead = 50 * bytesPerMillisecond;
// A desktop's server opens the stream 10 ms after the player connects, a busy one well
// within a second; one that has not in two will not.
constexpr std::chrono::seconds openingTime {2};

// Where the desktop's sound server listens, as PulseAudio's own clients look for it: the
// server the session names, if it is a local one, else the one in the user's runtime
// folder. Empty where there is none to look for.
QByteArray serverSocket()
{
    if (QByteArray server = qgetenv("PULSE_SERVER"); !server.isEmpty()) {
        // The first of the servers named; a machine's id may stand before it in braces.
        if (const qsizetype blank = server.indexOf(' '); blank >= 0)
            server.truncate(blank);
        if (server.startsWith('{'))
            server = server.mid(server.indexOf('}') + 1);
        if (server.startsWith("unix:"))
            server = server.mid(5);
        return server.startsWith('/') ? server : QByteArray();
    }
    if (const QByteArray runtime = qgetenv("PULSE_RUNTIME_PATH"); !runtime.isEmpty())
        return runtime + "/native";
    if (const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"); !runtime.isEmpty())
        return runtime + "/pulse/native";
    return {};
}

} // namespace

PulsePlayer::PulsePlayer() = default;

PulsePlayer::~PulsePlayer()
{
    disconnect();
}

// Its objects are made here rather than with it, as it is made before the first frame.
void PulsePlayer::open()
{
    if (m_readable)
        return;
    Q_INIT_RESOURCE(words);
    m_readable = std::make_unique<QSocketNotifier>(QSocketNotifier::Read);
    QObject::connect(m_readable.get(), &QSocketNotifier::activated, [this] { receive(); });
    m_writable = std::make_unique<QSocketNotifier>(QSocketNotifier::Write);
    QObject::connect(m_writable.get(), &QSocketNotifier::activated, [this] { sendUnsent(); });
    m_opening = std::make_unique<QTimer>();
    m_opening->setSingleShot(true);
    m_opening->setInterval(openingTime);
    QObject::connect(m_opening.get(), &QTimer::timeout, [this] { disconnect(); });
    connectToServer();
}

// A server that is not there fails the connection at once, and no server is started for
// us. One that does not answer is let go when the stream is not open in time.
void PulsePlayer::connectToServer()
{
    disconnect();
    const QByteArray path = serverSocket();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path)
        return;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));

    m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return;
    // The server knows the user by the credentials the kernel sends with what we write;
    // asked for here, they come with every message, whatever the server's socket asks.
    const int on = 1;
    if (::setsockopt(m_socket, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0
        || ::connect(m_socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        disconnect();
        return;
    }
    m_readable->setSocket(m_socket);
    m_readable->setEnabled(true);
    m_writable->setSocket(m_socket);
    m_opening->start();
    m_state = State::Authorising;
    // Tags count the requests of each connection.
    m_lastTag = 0;
    m_awaited = nextTag();
    send(PulseProtocol::authorise(m_awaited));
}

// Also from a notifier's own signal: the notifiers are only turned off.
void PulsePlayer::disconnect()
{
    if (m_socket < 0)
        return;
    m_playedOut.reset();
    m_waiting = {};
    m_opening->stop();
    m_readable->setEnabled(false);
    m_writable->setEnabled(false);
    ::close(m_socket);
    m_socket = -1;
    m_state = State::Closed;
    m_unsent.clear();
    m_reader = {};
}

std::uint32_t PulsePlayer::nextTag()
{
    m_lastTag = m_lastTag + 1 == PulseProtocol::unasked ? 0 : m_lastTag + 1;
    return m_lastTag;
}

void PulsePlayer::send(const PulseProtocol::Bytes &bytes)
{
    if (m_socket < 0)
        return;
    m_unsent.insert(m_unsent.end(), bytes.begin(), bytes.end());
    m_allowance.renew();
    sendUnsent();
}

void PulsePlayer::sendUnsent()
{
    while (!m_unsent.empty()) {
        const ssize_t sent =
            ::send(m_socket, m_unsent.data(), m_unsent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (sent <= 0) {
            disconnect();
            return;
        }
        m_unsent.erase(m_unsent.begin(), m_unsent.begin() + sent);
    }
    m_writable->setEnabled(!m_unsent.empty());
}

// One read for each time the event loop says the socket has something: it says so again
// while more is waiting, so that a server that sends much never holds the windows up.
void PulsePlayer::receive()
{
    std::uint8_t buffer[4096];
    const ssize_t received = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
    if (received < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
        return;
    // The server has gone, or floods the player.
    if (received <= 0 || !m_allowance.spend(std::size_t(received))) {
        disconnect();
        return;
    }
    m_reader.take({buffer, std::size_t(received)});
    while (const std::optional<PulseProtocol::Message> message = m_reader.next()) {
        answer(*message);
        if (m_state == State::Closed)
            return;
    }
    if (m_reader.broken())
        disconnect();
}

void PulsePlayer::answer(const PulseProtocol::Message &message)
{
    using namespace PulseProtocol;
    if (message.command == PlaybackStreamKilled && m_state == State::Ready
        && message.first == m_stream) {
        disconnect();
        return;
    }
    if (message.command == Reply && m_state == State::Ready && message.tag == m_playedOut) {
        m_playedOut.reset();
        send(cork(nextTag(), m_stream, true));
        return;
    }
    // An answer to a request not yet made: whatever the server is, it is not following.
    if (message.tag != unasked && message.tag > m_lastTag) {
        disconnect();
        return;
    }
    if (message.tag != m_awaited || (message.command != Reply && message.command != Error))
        return;
    if (message.command == Error) {
        disconnect();
        return;
    }
    if (m_state == State::Authorising) {
        // The low 16 bits are the server's version, the others its flags.
        if ((message.first & 0xffff) < PulseProtocol::version) {
            disconnect();
            return;
        }
        send(nameClient(nextTag(), programTitle));
        m_awaited = nextTag();
        send(createPlaybackStream(m_awaited, "Слово", wordRate, bufferedAhead));
        m_state = State::OpeningStream;
    } else if (m_state == State::OpeningStream) {
        // Corked until the first word, and corked again after each, the stream keeps its
        // place in the server from the start without holding the sound device busy.
        m_stream = message.first;
        m_state = State::Ready;
        m_opening->stop();
        if (const std::span<const std::uint8_t> word = m_waiting; !word.empty()) {
            m_waiting = {};
            start(word);
        }
    }
}

std::chrono::milliseconds PulsePlayer::play(std::string_view english)
{
    if (!m_readable)
        return {};
    const QResource sound(QStringLiteral(":/words/")
                          + QString::fromUtf8(english.data(), qsizetype(english.size())));
    if (!sound.isValid() || sound.compressionAlgorithm() != QResource::NoCompression)
        return {};
    const std::span<const std::uint8_t> word(sound.data(), std::size_t(sound.size()));
    const std::chrono::milliseconds length(sound.size() / bytesPerMillisecond);
    if (m_state == State::Ready && m_unsent.empty()) {
        start(word);
        if (m_state == State::Ready)
            return length;
    }
    // The server has not taken the word before: it does not keep up.
    if (m_state == State::Ready)
        return {};
    // The server went away, or was never there: it is looked for again, and the word waits
    // for the stream, in place of any picked before it.
    if (m_state == State::Closed)
        connectToServer();
    if (m_state == State::Closed)
        return {};
    m_waiting = word;
    return length;
}

// What is left of the word before goes, this one starts at once.
void PulsePlayer::start(std::span<const std::uint8_t> word)
{
    using namespace PulseProtocol;
    send(flush(nextTag(), m_stream));
    send(samples(m_stream, word));
    send(cork(nextTag(), m_stream, false));
    send(trigger(nextTag(), m_stream));
    // The server knows when the word has sounded; its length alone does not tell, as the
    // output may hold it back for longer than the word's own silence at its end.
    const std::uint32_t playedOut = nextTag();
    send(drain(playedOut, m_stream));
    if (m_state == State::Ready)
        m_playedOut = playedOut;
}
