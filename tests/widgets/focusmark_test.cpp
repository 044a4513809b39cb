// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using namespace Pupil;

namespace {

// Of the pixels along the top of the dotted mark, three pixels inside the button's edge,
// how many are black: half of them while the button shows the mark, none while it does not.
// At a scale that is no whole number the line falls on one row of device pixels or another.
int dotsOfTheMark(QWidget *button)
{
    const QImage image = button->window()->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const QRect place = button->geometry();
    int most = 0;
    for (int y = int((place.top() + 2.5) * scale); y <= int((place.top() + 4) * scale); ++y) {
        int dots = 0;
        for (int x = int((place.left() + 4) * scale); x < int((place.right() - 3) * scale); ++x)
            dots += image.pixel(x, y) == qRgb(0, 0, 0);
        most = std::max(most, dots);
    }
    return most;
}

int halfTheMark(QWidget *button)
{
    return int((button->width() - 7) * button->devicePixelRatioF()) / 2;
}

struct Opening
{
    int set; // 0 for the menu
    int tabs; // pressed first
    const char *focused; // the button that has the focus when the window appears
    const char *next; // where Tab moves it
};

void PrintTo(const Opening &opening, std::ostream *out)
{
    *out << "set " << opening.set << ", " << opening.focused;
}

class FocusMarkOn : public testing::TestWithParam<Opening>
{
};

} // namespace

// The same dotted mark on every focused button, whether its face is ours (the translations,
// the menu's set buttons) or the widget style's (the result and return buttons, the finish
// button), and from the moment the window appears, not only after a key has been pressed.
TEST_P(FocusMarkOn, theFocusedButtonShowsTheDottedMarkFromTheStart)
{
    Trainer trainer;
    QWidget *window = GetParam().set ? trainer.openSet(GetParam().set) : trainer.menu();
    for (int tab = 0; tab < GetParam().tabs; ++tab)
        press(window, Qt::Key_Tab);
    QWidget *focused = control(window, GetParam().focused);
    QWidget *next = control(window, GetParam().next);
    ASSERT_TRUE(focused->hasFocus());
    EXPECT_NEAR(dotsOfTheMark(focused), halfTheMark(focused), 3);
    EXPECT_EQ(dotsOfTheMark(next), 0);

    press(window, Qt::Key_Tab);
    ASSERT_TRUE(next->hasFocus());
    EXPECT_EQ(dotsOfTheMark(focused), 0);
    EXPECT_NEAR(dotsOfTheMark(next), halfTheMark(next), 3);
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, FocusMarkOn,
                         testing::Values(Opening {0, 0, "Command1", "Command2"},
                                         Opening {0, 4, "Command5", "Command1"},
                                         Opening {1, 0, "Command16", "Command17"},
                                         Opening {2, 0, "Command1", "Command2"},
                                         Opening {3, 0, "Command15", "Command14"},
                                         Opening {4, 0, "Command16", "Command17"}),
                         [](const testing::TestParamInfo<Opening> &info) {
                             return std::string(info.param.set ? "Set" : "Menu")
                                 + std::to_string(info.param.set) + info.param.focused;
                         });

// A word tile that the arrow keys bring the focus to shows the buttons' mark, white or green,
// and loses it with the focus.
TEST(FocusMarkOnATile, theFocusedTileShowsTheDottedMarkAsAButtonDoes)
{
    Trainer trainer;
    QWidget *form1 = trainer.openSet(2);
    QWidget *button = control(form1, "Command1");
    QWidget *tile = control(form1, "Label9"); // on Command1's row
    EXPECT_EQ(dotsOfTheMark(tile), 0);

    press(form1, Qt::Key_Left);
    ASSERT_TRUE(tile->hasFocus());
    EXPECT_NEAR(dotsOfTheMark(tile), halfTheMark(tile), 3);
    EXPECT_EQ(dotsOfTheMark(button), 0);
    press(form1, Qt::Key_Space);
    EXPECT_NEAR(dotsOfTheMark(tile), halfTheMark(tile), 3) << "on green";

    press(form1, Qt::Key_Right);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_EQ(dotsOfTheMark(tile), 0);
    EXPECT_NEAR(dotsOfTheMark(button), halfTheMark(button), 3);
}
