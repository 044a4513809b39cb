// SPDX-License-Identifier: GPL-3.0-or-later
// What a pupil does to the windows through the desktop rather than through their controls:
// a window minimised, and closed from the task bar while minimised. Run on an X desktop of
// their own (tools/x-desktop.sh), where the window manager minimises and closes; elsewhere
// they are skipped.
#include "design.h"
#include "pupil.h"
#include "realinput.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Pupil;
namespace Real = RealInput;

TEST(TaskBar, aSetMinimisedAndClosedFromTheTaskBarShowsWhenOpenedAgain)
{
    if (!Real::available())
        GTEST_SKIP() << "needs an X desktop: tools/x-desktop.sh";
    Trainer trainer;
    QWidget *menu = trainer.menu();
    ASSERT_TRUE(Real::waitUntilActive(menu));
    const QPoint setButton = Real::centreOf(control(menu, menuButtonOfSet(2)));
    Real::clickAt(setButton);
    QWidget *form1 = trainer.window(designOfSet(2).window);
    ASSERT_TRUE(Real::waitUntilActive(form1));

    Real::minimiseWindow(form1);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        Real::settle();
        return !Real::viewable(form1) && form1->isMinimized();
    })) << "the window manager did not minimise the set";
    Real::closeWindow(form1);
    ASSERT_TRUE(Real::waitUntilActive(menu));

    Real::clickAt(setButton);
    EXPECT_TRUE(Real::waitUntilActive(form1)) << "the set did not show";
    EXPECT_FALSE(form1->isMinimized());
}
