// SPDX-License-Identifier: GPL-3.0-or-later
// A window hides only once the compositor has answered its last frame: switches between the
// menu and the sets, however fast and however long the buttons are held, keep one window
// shown.
#include "design.h"
#include "knownfaults.h"
#include "onwayland.h"
#include "pupil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Pupil;

namespace {

// Counts the update requests that reach a window, whoever takes them, until it hides.
class UpdateRequestCounter : public QObject
{
public:
    explicit UpdateRequestCounter(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }

    int requests = 0;
    bool hidden = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (hidden)
            return false;
        if (watched == m_window->windowHandle() && event->type() == QEvent::UpdateRequest)
            ++requests;
        hidden = watched == m_window && event->type() == QEvent::Hide;
        return false;
    }

private:
    QWidget *m_window;
};

} // namespace

// Qt's Wayland client sends a window an update request when a frame's answer comes, even the
// answer to a frame that a later one has overtaken: a window left for another hides only
// after a second request, which comes once its last frame is answered, unless the
// compositor's patience of 100 ms a frame ran out first. The window left is a set's, for the
// smaller menu: a compositor may answer no frame of a window wholly covered by the one shown
// (sway 1.10 does not), and that window waits out its patience. Where the switch took longer
// than that, it is made again.
TEST(LastFrame, aWindowLeftOnWaylandHidesOnlyAfterTwoUpdateRequests)
{
    if (!onWayland())
        GTEST_SKIP() << "a window waits for its last frame only on Wayland";
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
    Trainer trainer;
    bool timely = false;
    for (int attempt = 1; attempt <= 5 && !timely; ++attempt) {
        QWidget *set = trainer.openSet(1);
        QWindow *window = set->windowHandle();
        const QPoint button = control(set, QStringLiteral("Command17"))->geometry().center();
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, button);
        const UpdateRequestCounter counter(set);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, button);
        ASSERT_TRUE(counter.hidden) << "the set's window did not hide at the release";
        timely = clock.elapsed() < 100;
        if (timely) {
            EXPECT_GE(counter.requests, 2) << "update requests before the set's window hid";
        }
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QApplication::activeWindow() == trainer.menu(); }));
    }
    EXPECT_TRUE(timely) << "no switch was made within the compositor's patience";
}

// Switches from the menu to a set and back, the sets in turn, as many as SOAK_SWITCHES asks
// (a few by default). Each button is held down as a pupil holds it, long enough for the
// pressed button to be drawn and sent to the screen, 0 to 16 ms, so that the window hides
// while that frame is on its way at every phase of a 60 Hz screen: on Wayland, where the
// toolkit's event thread takes the frame's answer, that is where a race shows.
TEST(Extremes, switchingBetweenTheMenuAndTheSetsOverAndOverKeepsOneWindowShown)
{
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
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
