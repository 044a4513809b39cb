// SPDX-License-Identifier: GPL-3.0-or-later
#include "clickablelabel.h"
#include "pupil.h"
#include "wordsets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

using namespace Pupil;

namespace {

// A key held down on the focused control of Form1, a pair's tile or its button, reached from
// Command1, which has the focus at first, by the arrows: Command1's row holds the tile of
// pair 7, and below it stand those of pairs 13 and 12.
struct HeldKey
{
    const char *name;
    bool onTile;
    int pair;
    std::vector<Qt::Key> arrows;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const HeldKey &held, std::ostream *out)
{
    *out << held.name;
}

constexpr Qt::Key left = Qt::Key_Left, down = Qt::Key_Down;

const HeldKey heldKeys[] = {
    {"SpaceOnAButton", false, 1, {}, Qt::Key_Space, Qt::NoModifier},
    {"ReturnOnAButton", false, 1, {}, Qt::Key_Return, Qt::NoModifier},
    {"KeypadEnterOnAButton", false, 1, {}, Qt::Key_Enter, Qt::KeypadModifier},
    {"SpaceOnATile", true, 7, {left}, Qt::Key_Space, Qt::NoModifier},
    {"ReturnOnATile", true, 13, {left, down}, Qt::Key_Return, Qt::NoModifier},
    {"KeypadEnterOnATile", true, 12, {left, down, down}, Qt::Key_Enter, Qt::KeypadModifier},
};

class HeldDown : public testing::TestWithParam<HeldKey>
{
};

// As a keyboard repeats a held key: a press, then released and pressed again, each marked as
// repeated, and at last the real release.
void holdDown(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyPress(window, key, modifiers);
    for (int i = 0; i < 5; ++i) {
        for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
            QKeyEvent repeated(type, key, modifiers, QString(), true);
            QApplication::sendEvent(window, &repeated);
        }
    }
    QTest::keyRelease(window, key, modifiers);
}

} // namespace

// A button clicked counts one attempt; a tile clicked is picked and turns green, and counts
// none. The focus stays where it was.
TEST_P(HeldDown, spaceOrEnterClicksTheFocusedTileOrButtonOnce)
{
    const HeldKey &held = GetParam();
    Trainer trainer;
    QWidget *form1 = trainer.openSet(2);
    QWidget *focused = control(form1,
                               held.onTile ? QStringLiteral("Label%1").arg(held.pair + 2)
                                           : QStringLiteral("Command%1").arg(held.pair));
    for (const Qt::Key arrow : held.arrows)
        press(form1, arrow);
    ASSERT_EQ(QApplication::focusWidget(), focused);
    ASSERT_FALSE(stateOf(form1).pair(held.pair).Highlighted);
    std::optional<QSignalSpy> clicks;
    if (held.onTile)
        clicks.emplace(qobject_cast<ClickableLabel *>(focused), &ClickableLabel::clicked);

    holdDown(form1->windowHandle(), held.key, held.modifiers);

    EXPECT_EQ(QApplication::focusWidget(), focused);
    if (!held.onTile) {
        EXPECT_EQ(stateOf(form1).pair(held.pair).Attempts, 1u);
        return;
    }
    EXPECT_EQ(clicks->count(), 1);
    EXPECT_TRUE(stateOf(form1).pair(held.pair).Highlighted);
    EXPECT_EQ(colourAt(focused), QColor(0, 255, 0));
    for (int k = 1; k <= PairCount; ++k)
        EXPECT_EQ(stateOf(form1).pair(k).Attempts, 0u) << "pair " << k;
}

INSTANTIATE_TEST_SUITE_P(ClickKeys, HeldDown, testing::ValuesIn(heldKeys),
                         [](const testing::TestParamInfo<HeldKey> &info) {
                             return info.param.name;
                         });
