// SPDX-License-Identifier: GPL-3.0-or-later
// The words as a pupil hears them: a PulseAudio server of the test's own, in a runtime
// folder of its own, plays into a sink that goes nowhere, and the test records that sink's
// monitor while it clicks through the X server of an X desktop (tools/x-desktop.sh).
#include "pulseplayer.h"
#include "pupil.h"
#include "realinput.h"
#include "wordsets.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <signal.h>

using namespace Pupil;
namespace Real = RealInput;

namespace {

// Recorded as the words are played: 16-bit mono at 16 kHz, 32 bytes a millisecond.
constexpr int bytesPerMillisecond = 32;
// Far above the silence of a sink that nothing plays into, which is exact zeros, and far
// below a spoken word.
constexpr int loud = 100;
const QColor green(0, 255, 0);

// A PulseAudio server with one sink, "words", that plays into nothing; stopped by its
// process id when the test ends.
class SoundServer
{
public:
    SoundServer()
        : m_socket(m_home.filePath(QStringLiteral("native")))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        environment.insert(QStringLiteral("HOME"), m_home.path());
        m_server.setProcessEnvironment(environment);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.setStandardOutputFile(QProcess::nullDevice());
        qputenv("PULSE_SERVER", "unix:" + m_socket.toLocal8Bit());
    }
    ~SoundServer() { stop(); }

    // Returns when it takes clients.
    bool start()
    {
        QFile::remove(m_socket);
        m_server.start(
            QStringLiteral("pulseaudio"),
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
             QStringLiteral("--log-level=error"),
             QStringLiteral("-Lmodule-null-sink sink_name=words"),
             QStringLiteral("-Lmodule-native-protocol-unix auth-anonymous=1 socket=") + m_socket});
        return m_server.waitForStarted()
            && QTest::qWaitFor([this] { return QFileInfo::exists(m_socket); }, 5000);
    }
    void stop()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.kill();
        m_server.waitForFinished();
    }
    qint64 processId() const { return m_server.processId(); }

private:
    QTemporaryDir m_home;
    QString m_socket;
    QProcess m_server;
};

// What the sink plays, as its monitor gives it, from the moment the recorder starts. The
// sink gives its monitor only what it plays while something plays into it: silence does,
// from the start, so that the recording keeps time.
class Recorder
{
public:
    Recorder()
    {
        m_silence.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_silence.start(QStringLiteral("pacat"),
                        {QStringLiteral("--playback"), QStringLiteral("--raw"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--rate=16000"),
                         QStringLiteral("--channels=1"), QStringLiteral("/dev/zero")});
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("--device=words.monitor"), QStringLiteral("--raw"),
                       QStringLiteral("--format=s16le"), QStringLiteral("--rate=16000"),
                       QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
        m_parec.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~Recorder()
    {
        for (QProcess *process : {&m_parec, &m_silence}) {
            process->kill();
            process->waitForFinished();
        }
    }
    // Once it records.
    bool started()
    {
        return m_silence.waitForStarted() && m_parec.waitForStarted()
            && QTest::qWaitFor([this] { return now() > 0; }, 5000);
    }

    // Milliseconds recorded so far.
    int now()
    {
        m_samples += m_parec.readAllStandardOutput();
        return int(m_samples.size() / bytesPerMillisecond);
    }
    // Records on for the milliseconds given.
    void record(int milliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds)
            QTest::qWait(10);
        now();
    }

    // The span in which the sound was loud, in milliseconds from the start: from the first
    // loud sample from `from` on to the last.
    struct Span
    {
        int start, end;
        int length() const { return end - start; }
    };
    std::optional<Span> loudSpan(int from)
    {
        now();
        std::optional<Span> span;
        const auto *samples = reinterpret_cast<const std::int16_t *>(m_samples.constData());
        const qsizetype count = m_samples.size() / 2;
        for (qsizetype i = qsizetype(from) * bytesPerMillisecond / 2; i < count; ++i) {
            if (std::abs(samples[i]) <= loud)
                continue;
            const int at = int(i * 2 / bytesPerMillisecond);
            if (!span)
                span = Span {at, at};
            span->end = at;
        }
        return span;
    }

private:
    QProcess m_silence;
    QProcess m_parec;
    QByteArray m_samples;
};

int pairOf(const WordSet &set, std::string_view english)
{
    for (const WordPair &pair : set.pairs) {
        if (pair.english == english)
            return pair.number;
    }
    return 0;
}

QString tile(int pairNumber)
{
    return QStringLiteral("Label%1").arg(pairNumber + 2);
}

class WordSound : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Real::available())
            GTEST_SKIP() << "needs an X desktop: tools/x-desktop.sh";
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty())
            GTEST_SKIP() << "needs PulseAudio and its parec";
    }

    // The set of "son" and "grandmother", opened from the menu with a click.
    QWidget *openSecondSet(Trainer &trainer)
    {
        const QWidget *menuButton = control(trainer.menu(), QStringLiteral("Command1"));
        EXPECT_TRUE(Real::waitUntilActive(trainer.menu()));
        Real::clickAt(Real::centreOf(menuButton));
        QWidget *exercise = trainer.toolkit.obtainWindow("Form1");
        EXPECT_TRUE(Real::waitUntilActive(exercise));
        return exercise;
    }

    void clickTile(QWidget *exercise, std::string_view english)
    {
        Real::clickAt(Real::centreOf(control(exercise, tile(pairOf(wordSet(2), english)))));
    }

    SoundServer server;
};

} // namespace

TEST_F(WordSound, aClickedTileIsHeardAtOnceAndNothingElseIsHeard)
{
    ASSERT_TRUE(server.start());
    Recorder recorder;
    ASSERT_TRUE(recorder.started());
    PulsePlayer player;
    player.open();
    Trainer trainer(player);
    QWidget *exercise = openSecondSet(trainer);

    recorder.record(300);
    Real::clickAt(Real::centreOf(control(exercise, QStringLiteral("Command4"))));
    recorder.record(500);
    EXPECT_EQ(recorder.loudSpan(0).has_value(), false)
        << "heard before a word was picked, or from a translation";

    std::optional<Recorder::Span> heard[2];
    const std::string_view words[2] = {"son", "grandmother"};
    for (int i = 0; i < 2; ++i) {
        const int clicked = recorder.now();
        clickTile(exercise, words[i]);
        recorder.record(1500);
        heard[i] = recorder.loudSpan(clicked);
        ASSERT_TRUE(heard[i].has_value()) << words[i] << " unheard";
        EXPECT_LT(heard[i]->start - clicked, 200) << words[i] << " heard late";
        if (qEnvironmentVariableIsSet("SOUND_TEST_FIGURES"))
            std::fprintf(stderr, "%s: heard %d ms after the click, for %d ms\n", words[i].data(),
                         heard[i]->start - clicked, heard[i]->length());
    }
    EXPECT_GT(heard[1]->length(), heard[0]->length()) << "grandmother sounds as short as son";

    // A pick while a word still sounds cuts it short: "her" picked 100 ms into
    // "grandmother" ends the sound well before "grandmother" alone ends.
    const int clicked = recorder.now();
    clickTile(exercise, "grandmother");
    recorder.record(100);
    clickTile(exercise, "her");
    recorder.record(1500);
    const std::optional<Recorder::Span> both = recorder.loudSpan(clicked);
    ASSERT_TRUE(both.has_value());
    EXPECT_LT(both->length(), heard[1]->length() - 100) << "the first word went on under the next";
}

// A server that is not there, one that takes the connection and never answers, and one
// that goes away: every pick still shows at once, and once a server answers again the
// words are heard again. A pick that waited for the server would wait here for ever.
TEST_F(WordSound, noServerAHungOneOrOneGoneLeavesEveryPickShownAndTheWordsComeBackWithIt)
{
    PulsePlayer player;
    player.open();
    Trainer trainer(player);
    QWidget *exercise = openSecondSet(trainer);
    const auto pick = [&](std::string_view english) {
        clickTile(exercise, english);
        EXPECT_EQ(colourAt(control(exercise, tile(pairOf(wordSet(2), english)))), green) << english;
    };
    pick("love");

    ASSERT_TRUE(server.start());
    ::kill(pid_t(server.processId()), SIGSTOP);
    // The first pick connects again, to a server that now answers nothing.
    pick("mother");
    pick("brother");
    ::kill(pid_t(server.processId()), SIGCONT);
    {
        Recorder recorder;
        ASSERT_TRUE(recorder.started());
        const int clicked = recorder.now();
        pick("son");
        recorder.record(1000);
        EXPECT_TRUE(recorder.loudSpan(clicked).has_value()) << "unheard once the server answers";
    }

    server.stop();
    pick("thanks");
    ASSERT_TRUE(server.start());
    Recorder recorder;
    ASSERT_TRUE(recorder.started());
    // The first pick after the server came back finds it, the next is heard.
    pick("they");
    recorder.record(300);
    const int clicked = recorder.now();
    pick("sister");
    recorder.record(1000);
    EXPECT_TRUE(recorder.loudSpan(clicked).has_value()) << "unheard once the server is back";
}
