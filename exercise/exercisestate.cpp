// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercisestate.h"

#include <algorithm>

void ExerciseState::HighlightWord(int pairNumber)
{
    m_pairs[pairIndex(pairNumber)].Highlighted = true;
}

bool ExerciseState::ChooseTranslation(int pairNumber)
{
    PairState &pair = m_pairs[pairIndex(pairNumber)];
    if (pair.Matched)
        return false;
    // Only this pair's own highlight counts; another highlighted tile plays no part.
    pair.Matched = pair.Highlighted;
    ++pair.Attempts;
    return pair.Matched;
}

bool ExerciseState::IsComplete() const
{
    return std::all_of(m_pairs.begin(), m_pairs.end(),
                       [](const PairState &pair) { return pair.Matched; });
}
