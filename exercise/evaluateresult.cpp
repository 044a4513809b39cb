// SPDX-License-Identifier: GPL-3.0-or-later
#include "evaluateresult.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace {

constexpr std::string_view praise = "Ты просто умничка, молодец!";
constexpr std::string_view attemptsHead = "Ты сделал много попыток - целых ";
constexpr std::string_view attemptsTail = "! Выучи слова, в которых ошибся, и попробуй еще раз!";

} // namespace

std::optional<std::string> EvaluateResult(ExerciseState &state)
{
    if (!state.IsComplete())
        return std::nullopt;

    std::int64_t total = 0;
    for (int k = 1; k <= PairCount; ++k)
        total += state.pair(k).Attempts;
    state.setAttemptTotal(static_cast<std::int16_t>(
        std::min<std::int64_t>(total, std::numeric_limits<std::int16_t>::max())));

    // Fifteen attempts: every pair was matched at the first click of its translation.
    if (total == PairCount)
        return std::string(praise);
    // The number stands as a blank, the place of a minus sign, and its decimal digits without
    // grouping; a sum of attempts is never negative.
    std::string text(attemptsHead);
    text += ' ';
    text += std::to_string(total);
    text += attemptsTail;
    return text;
}
