// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulseplayer.h"
#include "pulselibrary.h"

#include <QResource>
#include <QString>

namespace {

// Once the library has been found.
const PulseLibrary &pa()
{
    return *pulseLibrary();
}

// The samples as the build made them: 16-bit, mono, 16 kHz.
constexpr pa_sample_spec wordFormat = {PA_SAMPLE_S16LE, 16000, 1};
constexpr int bytesPerMillisecond = 32;
// Short enough that a pick is heard at once; the server keeps the rest of the word.
constexpr int bufferedAhead = 50 * bytesPerMillisecond;
// Time enough for the server to play out what it holds, after a word's own length.
constexpr pa_usec_t playOut = 500 * PA_USEC_PER_MSEC;

// The samples live in the program's resources as long as it runs.
void keepSamples(void *) { }

void dropOperation(pa_operation *operation)
{
    if (operation)
        pa().operation_unref(operation);
}

// Holds the library's lock for as long as it lives.
class Locked
{
public:
    explicit Locked(pa_threaded_mainloop *loop)
        : m_loop(loop)
    {
        pa().threaded_mainloop_lock(m_loop);
    }
    ~Locked() { pa().threaded_mainloop_unlock(m_loop); }
    Locked(const Locked &) = delete;
    Locked &operator=(const Locked &) = delete;

private:
    pa_threaded_mainloop *m_loop;
};

} // namespace

PulsePlayer::PulsePlayer() = default;

PulsePlayer::~PulsePlayer()
{
    if (!m_loop)
        return;
    pa().threaded_mainloop_stop(m_loop);
    closeStream();
    if (m_context) {
        pa().context_disconnect(m_context);
        pa().context_unref(m_context);
    }
    pa().threaded_mainloop_free(m_loop);
}

void PulsePlayer::open()
{
    if (m_loop || !pulseLibrary())
        return;
    Q_INIT_RESOURCE(words);
    m_loop = pa().threaded_mainloop_new();
    if (!m_loop)
        return;
    connectToServer();
    pa().threaded_mainloop_start(m_loop);
}

// Under the lock, or before the library's thread runs. The connection is made on that
// thread; a server that is not there fails it at once, and no server is started for us.
void PulsePlayer::connectToServer()
{
    closeStream();
    if (m_context) {
        pa().context_disconnect(m_context);
        pa().context_unref(m_context);
    }
    m_context = pa().context_new(pa().threaded_mainloop_get_api(m_loop), "Изучи английский язык");
    if (!m_context)
        return;
    pa().context_set_state_callback(m_context, &PulsePlayer::contextChanged, this);
    pa().context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
}

// On the library's thread.
void PulsePlayer::contextChanged(pa_context *context, void *player)
{
    auto *self = static_cast<PulsePlayer *>(player);
    switch (pa().context_get_state(context)) {
    case PA_CONTEXT_READY:
        self->openStream();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        self->closeStream();
        break;
    default:
        break;
    }
}

// Corked until the first word, and corked again after each, the stream keeps its place in
// the server from the start without holding the sound device busy.
void PulsePlayer::openStream()
{
    m_stream = pa().stream_new(m_context, "Слово", &wordFormat, nullptr);
    if (!m_stream)
        return;
    pa_buffer_attr buffer;
    buffer.maxlength = std::uint32_t(-1);
    buffer.tlength = bufferedAhead;
    buffer.prebuf = std::uint32_t(-1);
    buffer.minreq = std::uint32_t(-1);
    buffer.fragsize = std::uint32_t(-1);
    const auto flags = pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    if (pa().stream_connect_playback(m_stream, nullptr, &buffer, flags, nullptr, nullptr) < 0)
        closeStream();
}

void PulsePlayer::closeStream()
{
    if (m_corkTimer) {
        pa().threaded_mainloop_get_api(m_loop)->time_free(m_corkTimer);
        m_corkTimer = nullptr;
    }
    if (m_stream) {
        pa().stream_disconnect(m_stream);
        pa().stream_unref(m_stream);
        m_stream = nullptr;
    }
}

void PulsePlayer::cork(pa_stream *stream)
{
    dropOperation(pa().stream_cork(stream, 1, nullptr, nullptr));
}

std::chrono::milliseconds PulsePlayer::play(std::string_view english)
{
    if (!m_loop)
        return {};
    const QResource sound(QStringLiteral(":/words/")
                          + QString::fromUtf8(english.data(), qsizetype(english.size())));
    if (!sound.isValid() || sound.compressionAlgorithm() != QResource::NoCompression)
        return {};

    const Locked locked(m_loop);
    if (!m_context)
        return {};
    const pa_context_state_t state = pa().context_get_state(m_context);
    if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
        // The server went away: this word goes unheard, the next finds it back if it is.
        connectToServer();
        return {};
    }
    if (!m_stream || pa().stream_get_state(m_stream) != PA_STREAM_READY)
        return {};

    // What is left of the word before goes, this one starts at once.
    dropOperation(pa().stream_flush(m_stream, nullptr, nullptr));
    pa().stream_write(m_stream, sound.data(), std::size_t(sound.size()), &keepSamples, 0,
                      PA_SEEK_RELATIVE);
    dropOperation(pa().stream_cork(m_stream, 0, nullptr, nullptr));
    dropOperation(pa().stream_trigger(m_stream, nullptr, nullptr));

    const pa_usec_t corkAt = pa().rtclock_now()
        + pa_usec_t(sound.size()) * PA_USEC_PER_MSEC / bytesPerMillisecond + playOut;
    if (m_corkTimer) {
        pa().context_rttime_restart(m_context, m_corkTimer, corkAt);
    } else {
        m_corkTimer = pa().context_rttime_new(
            m_context, corkAt,
            [](pa_mainloop_api *, pa_time_event *, const struct timeval *, void *player) {
                auto *self = static_cast<PulsePlayer *>(player);
                if (self->m_stream)
                    cork(self->m_stream);
            },
            this);
    }
    return std::chrono::milliseconds(sound.size() / bytesPerMillisecond);
}
