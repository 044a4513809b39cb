// SPDX-License-Identifier: GPL-3.0-or-later
#include "clickscript.h"
#include "evaluateresult.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string praise = "Ты просто умничка, молодец!";

std::string attemptsMessage(const std::string &number)
{
    return "Ты сделал много попыток - целых " + number
        + "! Выучи слова, в которых ошибся, и попробуй еще раз!";
}

// Completes an exercise after the given number of translation clicks that matched nothing.
ExerciseState completedAfterMisses(int misses, int onPair = 3)
{
    ExerciseState state;
    for (int i = 0; i < misses; ++i)
        state.ChooseTranslation(onPair);
    play(state, "T* B*!");
    return state;
}

struct Case
{
    const char *name;
    const char *script;
    int attemptTotal;
    std::string text;
};

const Case cases[] = {
    {"perfectRunEarnsPraise",
     "T1 B1! T2 B2! T3 B3! T4 B4! T5 B5! T6 B6! T7 B7! T8 B8! T9 B9! "
     "T10 B10! T11 B11! T12 B12! T13 B13! T14 B14! T15 B15!",
     15, praise},
    {"allTilesThenAllButtonsEarnsPraise", "T* B*!", 15, praise},
    {"oneMissGivesSixteenAndNoPraise", "B5 T* B*!", 16, attemptsMessage(" 16")},
    {"twoMissesOnPairThreeGiveSeventeen", "B3 B3 T* B*!", 17,
     "Ты сделал много попыток - целых  17! Выучи слова, в которых ошибся, и попробуй еще раз!"},
    {"missesOnDifferentPairsAddUp", "B1 B7 T3 B12 T* B*!", 18, attemptsMessage(" 18")},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const Case &c, std::ostream *out)
{
    *out << c.script;
}

class Result : public testing::TestWithParam<Case>
{
};

} // namespace

TEST_P(Result, ofCompleteExerciseIsItsTotalAndText)
{
    const Case &c = GetParam();
    ExerciseState state;
    play(state, c.script);
    EXPECT_EQ(EvaluateResult(state), c.text);
    EXPECT_EQ(state.AttemptTotal(), c.attemptTotal);
}

INSTANTIATE_TEST_SUITE_P(EvaluateResult, Result, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case> &info) { return info.param.name; });

TEST(EvaluateResult, givesNothingWhileAPairIsUnmatchedAndThenTheResult)
{
    ExerciseState state;
    play(state, "T* B1! B2! B3! B4! B5! B6! B7! B8! B9! B10! B11! B12! B13! B14!");
    EXPECT_EQ(EvaluateResult(state), std::nullopt);
    EXPECT_EQ(state.AttemptTotal(), 0);
    play(state, "B15!");
    EXPECT_EQ(EvaluateResult(state), praise);
}

TEST(EvaluateResult, askedTwiceGivesTheSameTextAndTotal)
{
    ExerciseState state = completedAfterMisses(2);
    const auto first = EvaluateResult(state);
    EXPECT_EQ(EvaluateResult(state), first);
    EXPECT_EQ(state.AttemptTotal(), 17);
}

TEST(EvaluateResult, largeTotalsHaveNoGroupingAndSaturateTheStoredTotal)
{
    ExerciseState thousand = completedAfterMisses(985);
    EXPECT_EQ(EvaluateResult(thousand), attemptsMessage(" 1000"));
    EXPECT_EQ(thousand.AttemptTotal(), 1000);

    ExerciseState largest = completedAfterMisses(32767 - 15);
    EXPECT_EQ(EvaluateResult(largest), attemptsMessage(" 32767"));
    EXPECT_EQ(largest.AttemptTotal(), 32767);

    // One more does not fit sixteen bits: the stored total stays at its largest value, the
    // text tells the truth, and nothing wraps round to a small or negative number.
    ExerciseState beyond = completedAfterMisses(32768 - 15, 9);
    EXPECT_EQ(EvaluateResult(beyond), attemptsMessage(" 32768"));
    EXPECT_EQ(beyond.AttemptTotal(), 32767);

    ExerciseState wouldWrapToFifteen = completedAfterMisses(65536, 1);
    EXPECT_EQ(EvaluateResult(wouldWrapToFifteen), attemptsMessage(" 65551"));
    EXPECT_EQ(wouldWrapToFifteen.AttemptTotal(), 32767);
}
