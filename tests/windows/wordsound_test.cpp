// SPDX-License-Identifier: GPL-3.0-or-later
// A picked word is heard: the exercise window asks its player for the tile's English word,
// once for each pick, and for nothing else.
#include "clickablelabel.h"
#include "design.h"
#include "pupil.h"
#include "wordplayer.h"
#include "wordsets.h"

#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using namespace Pupil;

namespace {

// Keeps each word it is asked for, in order.
class RecordingPlayer : public WordPlayer
{
public:
    std::chrono::milliseconds play(std::string_view english) override
    {
        asked.emplace_back(english);
        return sounding;
    }
    std::vector<std::string> asked;
    std::chrono::milliseconds sounding {};
};

QString tile(int pairNumber)
{
    return QStringLiteral("Label%1").arg(pairNumber + 2);
}

QString button(int pairNumber)
{
    return QStringLiteral("Command%1").arg(pairNumber);
}

using Words = std::vector<std::string>;

class WordSoundOfSet : public testing::TestWithParam<WindowDesign>
{
protected:
    RecordingPlayer player;
    Trainer trainer {player};
    QWidget *window = trainer.openSet(GetParam().set);
    const WordSet &set = wordSet(GetParam().set);

    // What the input asked the player for.
    Words askedBy(const std::function<void()> &input)
    {
        player.asked.clear();
        input();
        return player.asked;
    }
};

} // namespace

TEST_P(WordSoundOfSet, eachTileSaysItsOwnWordOnceAtEveryClickAndNothingElseSaysAnything)
{
    EXPECT_EQ(player.asked, Words {}) << "the menu is silent";
    for (int k = 1; k <= PairCount; ++k) {
        EXPECT_EQ(askedBy([&] { click(window, button(k)); }), Words {}) << "a wrong translation";
    }
    EXPECT_EQ(askedBy([&] { click(window, QStringLiteral("Command16")); }), Words {})
        << "the result button before the end";

    for (int k = 1; k <= PairCount; ++k) {
        const std::string english(set.pair(k).english);
        EXPECT_EQ(askedBy([&] { click(window, tile(k)); }), Words {english});
        // A green tile says its word again, for a pupil who wants to hear it once more.
        EXPECT_EQ(askedBy([&] { click(window, tile(k)); }), Words {english});
        EXPECT_EQ(askedBy([&] { click(window, button(k)); }), Words {}) << "a right translation";
    }
    EXPECT_EQ(askedBy([&] {
                  click(window, QStringLiteral("Command16"));
                  click(window, QStringLiteral("Label18"));
                  click(window, QStringLiteral("Command16"));
                  click(window, QStringLiteral("Command17"));
              }),
              Words {})
        << "the result, its panel and the way back";
}

TEST_P(WordSoundOfSet, spaceOrEnterOnAFocusedTileSaysItsWord)
{
    for (const auto &[k, pickingKey] : {std::pair {1, Qt::Key_Space}, {15, Qt::Key_Return}}) {
        const Qt::Key key = pickingKey;
        QWidget *picked = control(window, tile(k));
        picked->setFocus();
        EXPECT_EQ(askedBy([&] { press(window, key); }), Words {std::string(set.pair(k).english)})
            << "pair " << k;
    }
}

// Said at the same moment, the word and the screen reader's "checked" drown each other: the
// tile tells that it is picked once its word has sounded, and shows green at once.
TEST_P(WordSoundOfSet, aScreenReaderHearsThePickOnceTheWordHasSounded)
{
    player.sounding = std::chrono::milliseconds(300);
    auto *picked = qobject_cast<ClickableLabel *>(control(window, tile(4)));
    click(window, tile(4));
    EXPECT_EQ(colourAt(picked), QColor(0, 255, 0));
    EXPECT_FALSE(picked->isPicked()) << "told over the word";
    QTest::qWait(100);
    EXPECT_FALSE(picked->isPicked()) << "told over the word";
    EXPECT_TRUE(QTest::qWaitFor([picked] { return picked->isPicked(); }, 2000));
}

INSTANTIATE_TEST_SUITE_P(WordSound, WordSoundOfSet, testing::ValuesIn(windowDesigns),
                         [](const testing::TestParamInfo<WindowDesign> &info) {
                             return info.param.window;
                         });
