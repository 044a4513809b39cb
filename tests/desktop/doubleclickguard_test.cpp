// SPDX-License-Identifier: GPL-3.0-or-later
// The double-click guard leaves a double click inside one window the two clicks that Qt
// makes of it. Its work across a window switch, where the window manager places the
// windows and the X server delivers the presses, is in doubleclickguard_realinput_test.cpp.
#include "pupil.h"

#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Pupil;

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
