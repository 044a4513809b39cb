// SPDX-License-Identifier: GPL-3.0-or-later
#include "clickscript.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

void expectInvariants(const ExerciseState &state)
{
    for (int k = 1; k <= PairCount; ++k) {
        const PairState &pair = state.pair(k);
        if (pair.Matched) {
            EXPECT_TRUE(pair.Highlighted) << "pair " << k << " matched without a highlight";
            EXPECT_GE(pair.Attempts, 1u) << "pair " << k << " matched without an attempt";
        }
    }
}

void click(ExerciseState &state, char control, int pairNumber, bool mustMatch)
{
    if (control == 'T') {
        state.HighlightWord(pairNumber);
        return;
    }
    EXPECT_EQ(state.ChooseTranslation(pairNumber), mustMatch)
        << "button of pair " << pairNumber << (mustMatch ? " should" : " should not") << " match";
}

} // namespace

void play(ExerciseState &state, std::string_view script)
{
    std::istringstream words {std::string(script)};
    for (std::string word; words >> word;) {
        SCOPED_TRACE("click " + word);
        const char control = word[0];
        ASSERT_TRUE(control == 'T' || control == 'B') << "unknown control in the script";
        const bool mustMatch = word.back() == '!';
        const std::string number = word.substr(1, word.size() - 1 - (mustMatch ? 1 : 0));
        if (number == "*") {
            for (int k = 1; k <= PairCount; ++k)
                click(state, control, k, mustMatch);
        } else {
            click(state, control, std::stoi(number), mustMatch);
        }
        expectInvariants(state);
    }
}
