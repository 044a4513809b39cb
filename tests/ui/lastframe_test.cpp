// SPDX-License-Identifier: GPL-3.0-or-later
// A window hides only once the compositor has answered its last frame: switches between the
// menu and the sets, however fast and however long the buttons are held, keep one window
// shown.
#include "design.h"
#include "knownfaults.h"
#include "pupil.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Pupil;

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
