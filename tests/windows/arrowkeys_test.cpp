// SPDX-License-Identifier: GPL-3.0-or-later
#include "design.h"
#include "pupil.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

using namespace Pupil;

namespace {

QString tile(int pairNumber)
{
    return QStringLiteral("Label%1").arg(pairNumber + 2);
}

QString button(int number)
{
    return QStringLiteral("Command%1").arg(number);
}

QString focusName()
{
    QWidget *focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("nothing");
}

void matchPair(QWidget *window, int k)
{
    click(window, tile(k));
    click(window, button(k));
    ASSERT_TRUE(stateOf(window).pair(k).Matched) << "pair " << k;
}

struct Move
{
    const char *from;
    Qt::Key key;
    const char *to;
};

void PrintTo(const Move &move, std::ostream *out)
{
    *out << move.from << " " << QKeySequence(move.key).toString().toStdString() << " -> "
         << move.to;
}

// Form1 with the pairs 1, 3, 13 and 15 gone. Its word column from the top, by row: Label9,
// (Label15), Label14, Label12, Label10, (Label3), Label13, Label7, Label11, (Label17),
// Label4, Label16, Label8, Label6, (Label5), then Command16. Its translation column:
// Command1 to Command15 on rows 1 to 15, without 1, 3, 13 and 15, then Command17.
constexpr Move movesInForm1WithFourPairsGone[] = {
    {"Label9", Qt::Key_Up, "Label9"}, // the top of a column
    {"Label9", Qt::Key_Down, "Label14"}, // over a gone tile
    {"Label10", Qt::Key_Down, "Label13"},
    {"Label6", Qt::Key_Down, "Command16"}, // the last tile is gone
    {"Command16", Qt::Key_Down, "Command16"}, // the bottom of a column
    {"Command16", Qt::Key_Up, "Label6"},
    {"Label9", Qt::Key_Left, "Label9"}, // no column to the left
    {"Label9", Qt::Key_Right, "Command2"}, // its row's button is gone
    {"Label14", Qt::Key_Right, "Command2"}, // two as near: the upper
    {"Label8", Qt::Key_Right, "Command12"},
    {"Label6", Qt::Key_Right, "Command14"}, // the same row
    {"Command16", Qt::Key_Right, "Command17"},
    {"Command17", Qt::Key_Left, "Command16"},
    {"Command17", Qt::Key_Up, "Command14"},
    {"Command14", Qt::Key_Down, "Command17"},
    {"Command14", Qt::Key_Right, "Command14"}, // no column to the right
    {"Command2", Qt::Key_Up, "Command2"}, // Command1 is gone
    {"Command2", Qt::Key_Down, "Command4"},
    {"Command2", Qt::Key_Left, "Label9"}, // two as near: the upper
    {"Command6", Qt::Key_Left, "Label10"},
    {"Command10", Qt::Key_Left, "Label11"},
    {"Command12", Qt::Key_Left, "Label16"},
};

class ArrowKeysInForm1 : public testing::TestWithParam<Move>
{
};

} // namespace

TEST_P(ArrowKeysInForm1, moveTheFocusOverWhatShowsAsOverAGrid)
{
    Trainer trainer;
    QWidget *form1 = trainer.openSet(2);
    for (const int k : {1, 3, 13, 15})
        matchPair(form1, k);
    const Move &move = GetParam();
    control(form1, move.from)->setFocus();
    press(form1, move.key);
    EXPECT_EQ(focusName(), move.to);
    // The keypad's arrows, with Num Lock off, move alike.
    control(form1, move.from)->setFocus();
    press(form1, move.key, Qt::KeypadModifier);
    EXPECT_EQ(focusName(), move.to);
}

INSTANTIATE_TEST_SUITE_P(WithFourPairsGone, ArrowKeysInForm1,
                         testing::ValuesIn(movesInForm1WithFourPairsGone),
                         [](const testing::TestParamInfo<Move> &info) {
                             return info.param.from
                                 + QKeySequence(info.param.key).toString().toStdString();
                         });

// A click on a word picks it and leaves the focus where it was: on a button, or on another
// tile that the arrows brought it to.
TEST(ArrowKeysOnATile, aClickOnATileLeavesTheFocusWhereItWas)
{
    Trainer trainer;
    QWidget *form1 = trainer.openSet(2);
    ASSERT_EQ(focusName(), button(1));
    click(form1, tile(5));
    EXPECT_TRUE(stateOf(form1).pair(5).Highlighted);
    EXPECT_EQ(focusName(), button(1));
    press(form1, Qt::Key_Left);
    ASSERT_EQ(focusName(), tile(7));
    click(form1, tile(2));
    EXPECT_TRUE(stateOf(form1).pair(2).Highlighted);
    EXPECT_EQ(focusName(), tile(7));
}

namespace {

bool onTheLeft(const QWidget *c)
{
    return c->objectName().startsWith(QLatin1String("Label"))
        || c->objectName() == QLatin1String("Command16");
}

// The shown controls of the column of `c`.
std::vector<QWidget *> columnOf(QWidget *window, const QWidget *c)
{
    QStringList names = {button(16), button(17)};
    for (int k = 1; k <= PairCount; ++k)
        names << tile(k) << button(k);
    std::vector<QWidget *> column;
    for (const QString &name : names) {
        QWidget *other = control(window, name);
        if (other->isVisible() && onTheLeft(other) == onTheLeft(c))
            column.push_back(other);
    }
    return column;
}

// About how many arrows lead from `from` to `to`: one into the other column, and one for
// every shown control of that column on the way.
int arrowsBetween(QWidget *window, const QWidget *from, const QWidget *to)
{
    const int low = std::min(from->y(), to->y());
    const int high = std::max(from->y(), to->y());
    const std::vector<QWidget *> column = columnOf(window, to);
    return (onTheLeft(from) != onTheLeft(to)) + (from->y() != to->y())
        + int(std::count_if(column.begin(), column.end(),
                            [&](const QWidget *c) { return c->y() > low && c->y() < high; }));
}

// Presses arrows until `to` has the focus: into its column, then along it. Returns how many.
int walkTo(QWidget *window, QWidget *to)
{
    int presses = 0;
    QWidget *focused = QApplication::focusWidget();
    if (onTheLeft(focused) != onTheLeft(to)) {
        press(window, onTheLeft(to) ? Qt::Key_Left : Qt::Key_Right);
        ++presses;
    }
    while (QApplication::focusWidget() != to && presses <= 17) {
        press(window, QApplication::focusWidget()->y() < to->y() ? Qt::Key_Down : Qt::Key_Up);
        ++presses;
    }
    EXPECT_EQ(QApplication::focusWidget(), to) << "not reached in 17 presses";
    return presses;
}

} // namespace

// Form1 played through by the keyboard alone, with no mistake: at each step to the pair
// whose tile and translation lie nearest, its tile picked with Space, then its translation
// chosen with Space; at the end the result button.
TEST(ArrowKeysAlone, playAWholeSetThroughToPraise)
{
    Trainer trainer;
    QWidget *form1 = trainer.openSet(2);
    std::vector<int> left;
    for (int k = 1; k <= PairCount; ++k)
        left.push_back(k);
    int presses = 0;
    while (!left.empty()) {
        QWidget *focused = QApplication::focusWidget();
        const auto cost = [&](int k) {
            QWidget *word = control(form1, tile(k));
            return arrowsBetween(form1, focused, word)
                + arrowsBetween(form1, word, control(form1, button(k)));
        };
        const auto next = std::min_element(left.begin(), left.end(),
                                           [&](int a, int b) { return cost(a) < cost(b); });
        const int k = *next;
        left.erase(next);
        presses += walkTo(form1, control(form1, tile(k)));
        press(form1, Qt::Key_Space);
        presses += walkTo(form1, control(form1, button(k)));
        press(form1, Qt::Key_Space);
        presses += 2;
        ASSERT_TRUE(stateOf(form1).pair(k).Matched) << "pair " << k;
    }
    const int forThePairs = presses;
    presses += walkTo(form1, control(form1, button(16)));
    press(form1, Qt::Key_Space);
    ++presses;
    EXPECT_EQ(qobject_cast<QLabel *>(control(form1, QStringLiteral("Label18")))->text(), praise());
    RecordProperty("pressesForThePairs", forThePairs);
    RecordProperty("pressesWithTheResult", presses);
}
