// SPDX-License-Identifier: GPL-3.0-or-later
#include "clickscript.h"
#include "exercisestate.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

struct Case
{
    const char *name;
    const char *script;
    std::set<int> highlighted;
    std::set<int> matched;
    std::map<int, unsigned> attempts; // pairs not named here have none
};

const std::set<int> everyPair = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

const Case cases[] = {
    {"newExerciseIsPlain", "", {}, {}, {}},
    {"secondClickOnTileKeepsItHighlightedAndCountsNothing", "T2 T2", {2}, {}, {}},
    {"buttonOfPlainTileCountsAnAttemptOnly", "B6", {}, {}, {{6, 1}}},
    {"highlightOfAnotherPairNeitherMatchesNorIsLost", "T2 B6", {2}, {}, {{6, 1}}},
    {"ofTwoHighlightsOnlyTheButtonsOwnPairMatches", "T2 T5 B5!", {2, 5}, {5}, {{5, 1}}},
    {"highlightWaitsForItsOwnButtonHoweverLong",
     "T2 T5 B5! B7 B3 T9 B2!",
     {2, 5, 9},
     {2, 5},
     {{5, 1}, {7, 1}, {3, 1}, {2, 1}}},
    {"missesBeforeTheHighlightCountTowardsTheMatch", "B4 B4 B4 T4 B4!", {4}, {4}, {{4, 4}}},
    {"matchedPairTakesNoFurtherAttempts", "T1 B1! B1 T1", {1}, {1}, {{1, 1}}},
    {"allTilesFirstThenEachButtonMatchesAtItsFirstClick",
     "T* B*!",
     everyPair,
     everyPair,
     {{1, 1},
      {2, 1},
      {3, 1},
      {4, 1},
      {5, 1},
      {6, 1},
      {7, 1},
      {8, 1},
      {9, 1},
      {10, 1},
      {11, 1},
      {12, 1},
      {13, 1},
      {14, 1},
      {15, 1}}},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.script;
}

class ClickScript : public testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(ClickScript, leavesTheExpectedFlagsAndCounters)
{
    const Case &c = GetParam();
    ExerciseState state;
    play(state, c.script);
    for (int k = 1; k <= PairCount; ++k) {
        SCOPED_TRACE("pair " + std::to_string(k));
        EXPECT_EQ(state.pair(k).Highlighted, c.highlighted.count(k) == 1);
        EXPECT_EQ(state.pair(k).Matched, c.matched.count(k) == 1);
        EXPECT_EQ(state.pair(k).Attempts, c.attempts.count(k) ? c.attempts.at(k) : 0u);
    }
    EXPECT_EQ(state.IsComplete(), c.matched == everyPair);
    EXPECT_EQ(state.AttemptTotal(), 0) << "only the evaluation writes the total";
}

INSTANTIATE_TEST_SUITE_P(ExerciseState, ClickScript, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

TEST(ExerciseState, isCompleteFromTheFifteenthMatchOnAndThenNothingChanges)
{
    ExerciseState state;
    play(state, "T* B1! B2! B3! B4! B5! B6! B7! B8! B9! B10! B11! B12! B13! B14!");
    EXPECT_FALSE(state.IsComplete());
    play(state, "B15!");
    EXPECT_TRUE(state.IsComplete());
    play(state, "B* T* B3");
    for (int k = 1; k <= PairCount; ++k)
        EXPECT_EQ(state.pair(k).Attempts, 1u) << "pair " << k;
}

TEST(ExerciseState, twoExercisesKeepTheirOwnState)
{
    ExerciseState three, four;
    play(three, "T2 B2! B5");
    EXPECT_FALSE(four.pair(2).Highlighted);
    EXPECT_FALSE(four.pair(2).Matched);
    EXPECT_EQ(four.pair(5).Attempts, 0u);
}

TEST(ExerciseStateDeathTest, pairNumbersOutsideOneToFifteenStopTheProgram)
{
    ExerciseState state;
    EXPECT_DEATH(state.HighlightWord(0), "outside 1..15");
    EXPECT_DEATH(state.ChooseTranslation(16), "outside 1..15");
    EXPECT_DEATH(state.pair(-3), "outside 1..15");
}
