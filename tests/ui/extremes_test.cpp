// SPDX-License-Identifier: GPL-3.0-or-later
// Children click fast, everywhere and twice: input that arrives faster than the program
// takes it, double clicks, tens of thousands of wrong clicks, and a thousand trips to every
// set and back, and switches between the menu and the sets for as long as one likes.

#include "design.h"
#include "pupil.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

using namespace Pupil;

namespace {

// Input that arrives while the program is busy: it waits in a queue, and when the program
// next takes events it gets the whole queue, one item after another. Like the window
// system's own queued input, each click finds its control by place when it is taken, not
// when it was queued.
class InputQueue
{
public:
    void click(QWidget *window, const QString &controlName)
    {
        const QPoint place = control(window, controlName)->geometry().center();
        m_queue.emplace_back([window, place] {
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, place);
        });
    }

    void key(QWidget *window, int key)
    {
        m_queue.emplace_back(
            [window, key] { QTest::keyClick(window->windowHandle(), Qt::Key(key)); });
    }

    void deliver()
    {
        QTimer busyUntil;
        busyUntil.setSingleShot(true);
        QObject::connect(&busyUntil, &QTimer::timeout, [this] {
            for (const std::function<void()> &input : m_queue)
                input();
            m_queue.clear();
        });
        busyUntil.start(0);
        while (!m_queue.empty())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    std::vector<std::function<void()>> m_queue;
};

#ifdef __SANITIZE_ADDRESS__
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

} // namespace

TEST(Burst, clicksQueuedBeforeTheProgramTakesThemCountExactlyAsTheRulesSay)
{
    Trainer trainer;
    QWidget *form1 = trainer.openSet(2);
    click(form1, "Label5"); // pair 3 waits in green
    // The first click matches pair 3; the next two fall where its button was. Pair 5's tile
    // is white for three clicks, then green for the fourth, which matches.
    InputQueue burst;
    for (const char *name : {"Command3", "Command3", "Command3", "Command5", "Command5", "Command5",
                             "Label7", "Command5", "Command5"})
        burst.click(form1, name);
    burst.deliver();
    EXPECT_EQ(stateOf(form1).pair(3).Attempts, 1u);
    EXPECT_TRUE(stateOf(form1).pair(3).Matched);
    EXPECT_EQ(stateOf(form1).pair(5).Attempts, 4u);
    EXPECT_TRUE(stateOf(form1).pair(5).Matched);

    // Five presses of Space queued on the focused button of pair 1, its tile white.
    control(form1, "Command1")->setFocus();
    for (int i = 0; i < 5; ++i)
        burst.key(form1, Qt::Key_Space);
    burst.deliver();
    EXPECT_EQ(stateOf(form1).pair(1).Attempts, 5u);
}

TEST(DoubleClick, isTwoClicksAsTheToolkitDeliversThem)
{
    Trainer trainer;
    QWidget *form2 = trainer.openSet(3);
    const auto doubleClick = [&](const char *name) {
        QTest::mouseDClick(form2->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           control(form2, name)->geometry().center());
    };
    doubleClick("Command4"); // white tile: two attempts
    EXPECT_EQ(stateOf(form2).pair(4).Attempts, 2u);
    doubleClick("Label3"); // a tile turns green, and no counter moves
    EXPECT_EQ(colourAt(control(form2, "Label3")), QColor(0, 255, 0));
    doubleClick("Command1"); // the first click matches; the second falls on the gap
    EXPECT_EQ(stateOf(form2).pair(1).Attempts, 1u);
    EXPECT_FALSE(control(form2, "Command1")->isVisible());
}

TEST(Extremes, aSetFinishedAfterMoreWrongClicksThanSixteenBitsHoldTellsTheTrueTotal)
{
    Trainer trainer;
    QWidget *form5 = trainer.openSet(4);
    const QPoint button = control(form5, "Command1")->geometry().center();
    for (int i = 0; i < 32768; ++i)
        QTest::mouseClick(form5->windowHandle(), Qt::LeftButton, Qt::NoModifier, button);
    playPerfectly(form5);
    click(form5, "Command16");
    EXPECT_EQ(qobject_cast<QLabel *>(control(form5, "Label18"))->text(), attemptsMessage(32783));
    EXPECT_EQ(stateOf(form5).AttemptTotal(), 32767);
}

// Switches from the menu to a set and back, the sets in turn, as many as SOAK_SWITCHES asks
// (a few by default). Each button is held down as a pupil holds it, long enough for the
// pressed button to be drawn and sent to the screen, 0 to 16 ms, so that the window hides
// while that frame is on its way at every phase of a 60 Hz screen: on Wayland, where the
// toolkit's event thread takes the frame's answer, that is where a race shows.
TEST(Extremes, switchingBetweenTheMenuAndTheSetsOverAndOverKeepsOneWindowShown)
{
    const int switches = qEnvironmentVariableIntValue("SOAK_SWITCHES") > 0
        ? qEnvironmentVariableIntValue("SOAK_SWITCHES")
        : 40;
    Trainer trainer;
    int hold = 0;
    const auto clickHeld = [&hold](QWidget *window, const QString &controlName) {
        const QPoint place = control(window, controlName)->geometry().center();
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, place);
        QTest::qWait(hold);
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, place);
        hold = (hold + 1) % 17;
    };
    for (int i = 0; i < switches && !testing::Test::HasFailure(); ++i) {
        clickHeld(trainer.menu(), menuButtonOfSet(i % 4 + 1));
        const std::vector<QWidget *> shown = visibleWindows();
        ASSERT_EQ(shown.size(), 1u);
        ASSERT_NE(shown.front(), trainer.menu());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == shown.front(); }));
        clickHeld(shown.front(), QStringLiteral("Command17"));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeWindow() == trainer.menu(); }));
    }
    EXPECT_EQ(visibleWindows(), std::vector<QWidget *> {trainer.menu()});
}

TEST(Extremes, everyWindowOpenedAndLeftAThousandTimesStaysOneWindowAndKeepsNoMore)
{
    Trainer trainer;
    long settled = 0;
    for (int round = 1; round <= 1000; ++round) {
        for (int set = 1; set <= 4; ++set)
            trainer.returnToMenu(trainer.openSet(set));
        if (round == 50)
            settled = residentKiB();
    }
    for (const char *name : {"Form1", "Form2", "Form3", "Form4", "Form5"})
        EXPECT_EQ(windowsNamed(name), 1) << name;
    EXPECT_EQ(visibleWindows().size(), 1u);
    // Under AddressSanitizer freed memory is held back on purpose; LeakSanitizer judges there.
    if (!underAddressSanitizer) {
        EXPECT_LT(residentKiB() - settled, 1024) << "resident memory grew over 950 rounds";
    }
}
