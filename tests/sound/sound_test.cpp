// SPDX-License-Identifier: GPL-3.0-or-later
// The words as a pupil hears them: a sound server of the test's own (PulseAudio, and
// PipeWire's pulse server where it is installed), in a runtime folder of its own, plays into
// a sink that goes nowhere, and the test records that sink's monitor while it clicks
// through the X server of an X desktop (tools/x-desktop.sh).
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
#include <QStringList>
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
#include <vector>

using namespace Pupil;
namespace Real = RealInput;

namespace {

// Recorded as the words are played: 16-bit mono at 16 kHz, 32 bytes a millisecond.
constexpr int bytesPerMillisecond = 32;
// Far above the silence of a sink that nothing plays into, which is exact zeros, and far
// below a spoken word.
constexpr int loud = 100;
// A sound just above the synthesiser's noise in its pauses, and the level of a word's
// first sound: -40 dBFS.
constexpr int faint = 20;
constexpr int sounding = 328;
const QColor green(0, 255, 0);

// A sound server with one sink, "words", that plays into nothing, in a runtime folder of its
// own: PulseAudio itself, or PipeWire with its session manager and its pulse server (on a
// bus of its own, which the session manager needs). Every process is stopped by its process
// id when the test ends.
class SoundServer
{
public:
    explicit SoundServer(bool pipeWire)
        : m_pipeWire(pipeWire)
        , m_socket(
              m_home.filePath(pipeWire ? QStringLiteral("pulse/native") : QStringLiteral("native")))
    {
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        m_environment.insert(QStringLiteral("HOME"), m_home.path());
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                             m_home.filePath(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("XDG_STATE_HOME"),
                             m_home.filePath(QStringLiteral("state")));
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                             QStringLiteral("unix:path=") + m_home.filePath(QStringLiteral("bus")));
        m_environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + m_socket);
        qputenv("PULSE_SERVER", "unix:" + m_socket.toLocal8Bit());
    }
    ~SoundServer() { stop(); }

    // What it needs that is not installed, if anything.
    QString missing() const
    {
        const QStringList programs = m_pipeWire
            ? QStringList {QStringLiteral("dbus-daemon"), QStringLiteral("pipewire"),
                           QStringLiteral("wireplumber"), QStringLiteral("pipewire-pulse")}
            : QStringList {QStringLiteral("pulseaudio")};
        QStringList missing;
        for (const QString &program : programs
                 + QStringList {QStringLiteral("pacat"), QStringLiteral("parec"),
                                QStringLiteral("pactl")}) {
            if (QStandardPaths::findExecutable(program).isEmpty())
                missing << program;
        }
        return missing.join(QLatin1Char(' '));
    }

    // Returns when it takes clients and plays into "words".
    bool start()
    {
        QFile::remove(m_socket);
        if (!m_pipeWire) {
            return run(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                        QStringLiteral("--log-level=error"),
                        QStringLiteral("-Lmodule-null-sink sink_name=words"),
                        QStringLiteral("-Lmodule-native-protocol-unix socket=") + m_socket})
                && QTest::qWaitFor([this] { return QFileInfo::exists(m_socket); }, 5000);
        }
        const QString bus = m_home.filePath(QStringLiteral("bus"));
        QFile::remove(bus);
        const bool started =
            run(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"),
                 QStringLiteral("--nosyslog"), QStringLiteral("--address=unix:path=") + bus})
            && QTest::qWaitFor([&] { return QFileInfo::exists(bus); }, 5000)
            && run(QStringLiteral("pipewire"), {})
            && QTest::qWaitFor(
                [this] { return QFileInfo::exists(m_home.filePath(QStringLiteral("pipewire-0"))); },
                5000)
            && run(QStringLiteral("wireplumber"), {}) && run(QStringLiteral("pipewire-pulse"), {})
            && QTest::qWaitFor([this] { return QFileInfo::exists(m_socket); }, 5000);
        // The sink, made the default one: the player asks for no sink by name. The pulse
        // server listens a moment before it can load modules, while it meets PipeWire, and
        // takes a default sink only once the session manager is up, which starts beside it.
        return started
            && QTest::qWaitFor(
                   [this] {
                       return pactl({QStringLiteral("load-module"),
                                     QStringLiteral("module-null-sink"),
                                     QStringLiteral("sink_name=words")})
                           .has_value();
                   },
                   5000)
            && QTest::qWaitFor(
                   [this] {
                       return pactl({QStringLiteral("set-default-sink"), QStringLiteral("words")})
                           .has_value();
                   },
                   5000);
    }
    void stop()
    {
        // The pulse server first, the bus last.
        while (!m_processes.empty()) {
            m_processes.back()->kill();
            m_processes.back()->waitForFinished();
            m_processes.pop_back();
        }
    }
    // Whether the server holds the trainer's stream, and holds it corked.
    bool wordStreamCorked()
    {
        const std::optional<QByteArray> list =
            pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
        if (!list)
            return false;
        for (const QString &input :
             QString::fromUtf8(*list).split(QStringLiteral("Sink Input #"))) {
            if (input.contains(QStringLiteral("application.name = \"Изучи английский язык\"")))
                return input.contains(QStringLiteral("Corked: yes"));
        }
        return false;
    }
    // The server that the player talks to.
    qint64 processId() const { return m_processes.empty() ? 0 : m_processes.back()->processId(); }

private:
    bool run(const QString &program, const QStringList &arguments)
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(m_environment);
        process->setStandardOutputFile(QProcess::nullDevice());
        // PipeWire's programs complain of what a desktop has and this one lacks.
        if (m_pipeWire)
            process->setStandardErrorFile(QProcess::nullDevice());
        else
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program, arguments);
        const bool started = process->waitForStarted();
        m_processes.push_back(std::move(process));
        return started;
    }
    // What pactl says, in English, where it succeeds.
    std::optional<QByteArray> pactl(const QStringList &arguments)
    {
        QProcess pactl;
        QProcessEnvironment environment = m_environment;
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        pactl.setProcessEnvironment(environment);
        pactl.start(QStringLiteral("pactl"), arguments);
        if (!pactl.waitForFinished() || pactl.exitStatus() != QProcess::NormalExit
            || pactl.exitCode() != 0)
            return {};
        return pactl.readAllStandardOutput();
    }

    bool m_pipeWire;
    QTemporaryDir m_home;
    QString m_socket;
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    std::vector<std::unique_ptr<QProcess>> m_processes;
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
    // The first sample louder than `level` from `from` on, in milliseconds from the start.
    std::optional<int> firstAbove(int from, int level)
    {
        now();
        const auto *samples = reinterpret_cast<const std::int16_t *>(m_samples.constData());
        for (qsizetype i = qsizetype(from) * bytesPerMillisecond / 2; i < m_samples.size() / 2;
             ++i) {
            if (std::abs(samples[i]) > level)
                return int(i * 2 / bytesPerMillisecond);
        }
        return {};
    }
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

// Each test runs once with PulseAudio and once with PipeWire's pulse server.
class WordSound : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (!Real::available())
            GTEST_SKIP() << "needs an X desktop: tools/x-desktop.sh";
        if (const QString missing = server.missing(); !missing.isEmpty())
            GTEST_SKIP() << "needs " << missing.toStdString();
    }

    // The set of "son" and "grandmother", opened from the menu with a click.
    QWidget *openSecondSet(Trainer &trainer)
    {
        const QWidget *menuButton = control(trainer.menu(), QStringLiteral("Command1"));
        EXPECT_TRUE(Real::waitUntilActive(trainer.menu()));
        Real::clickAt(Real::centreOf(menuButton));
        QWidget *exercise = trainer.window("Form1");
        EXPECT_TRUE(Real::waitUntilActive(exercise));
        return exercise;
    }

    void clickTile(QWidget *exercise, std::string_view english)
    {
        Real::clickAt(Real::centreOf(control(exercise, tile(pairOf(wordSet(2), english)))));
    }

    SoundServer server {GetParam()};
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Servers, WordSound, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             return info.param ? "PipeWire" : "PulseAudio";
                         });

TEST_P(WordSound, aClickedTileIsHeardAtOnceAndNothingElseIsHeard)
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

    // Once the last word has sounded, the server may let the sound device rest.
    EXPECT_TRUE(QTest::qWaitFor([this] { return server.wordStreamCorked(); }, 5000))
        << "the stream plays on after the last word";

    // A word that starts with a vowel, "is", which flite speaks after a faint blip and a
    // tenth of a second of silence: the first sound heard is the word's own, which goes on
    // into its loud part, and not the blip before the silence.
    trainer.returnToMenu(exercise);
    QWidget *firstSet = trainer.openSet(1);
    ASSERT_TRUE(Real::waitUntilActive(firstSet));
    recorder.record(300);
    const int isClicked = recorder.now();
    Real::clickAt(Real::centreOf(control(firstSet, tile(pairOf(wordSet(1), "is")))));
    recorder.record(1000);
    const std::optional<int> first = recorder.firstAbove(isClicked, faint);
    const std::optional<int> word = recorder.firstAbove(isClicked, sounding);
    ASSERT_TRUE(first && word) << "is unheard";
    EXPECT_LT(*word - *first, 30) << "is sounds " << *word - *first << " ms after its first sound";
    if (qEnvironmentVariableIsSet("SOUND_TEST_FIGURES"))
        std::fprintf(stderr, "is: first sound %d ms after the click, -40 dBFS %d ms after it\n",
                     *first - isClicked, *word - isClicked);
}

// A server that is not there, one that takes the connection and never answers, and one
// that goes away: every pick still shows at once, and once a server answers again the
// words are heard again. A pick that waited for the server would wait here for ever.
TEST_P(WordSound, noServerAHungOneOrOneGoneLeavesEveryPickShownAndTheWordsComeBackWithIt)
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
    // The first pick after the server came back connects to it, and is heard.
    const int clicked = recorder.now();
    pick("sister");
    recorder.record(1000);
    EXPECT_TRUE(recorder.loudSpan(clicked).has_value()) << "unheard once the server is back";
}

// The server killed while a word sounds and started again at the same place, as a desktop
// restarts its sound server: the first pick after it is back is heard.
TEST_P(WordSound, theFirstPickAfterTheServerRestartsIsHeard)
{
    ASSERT_TRUE(server.start());
    PulsePlayer player;
    player.open();
    Trainer trainer(player);
    QWidget *exercise = openSecondSet(trainer);
    {
        Recorder recorder;
        ASSERT_TRUE(recorder.started());
        const int clicked = recorder.now();
        clickTile(exercise, "grandmother");
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.loudSpan(clicked).has_value(); }, 5000))
            << "unheard before the restart";
        server.stop();
    }
    ASSERT_TRUE(server.start());
    Recorder recorder;
    ASSERT_TRUE(recorder.started());
    const int clicked = recorder.now();
    clickTile(exercise, "sister");
    recorder.record(1000);
    EXPECT_TRUE(recorder.loudSpan(clicked).has_value())
        << "the first pick after the restart unheard";
}
