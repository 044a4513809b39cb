// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercisestate.h"

#include <algorithm>

void ExerciseState::HighlightWord(int pairNumber)
{
    m_pairs[pairIndex(pairNumber)].Highlighted = true;
}

bool ExerciseState::ChooseTranslation(int pairNumber)
{
    PairState &clicked = m_pairs[pairIndex(pairNumber)];
    if (clicked.Matched)
        return false;
    // Only this pair's own highlight counts; another highlighted tile plays no part.
    clicked.Matched = clicked.Highlighted;
    ++clicked.Attempts;
    return clicked.Matched;
}

bool ExerciseState::IsComplete() const
{
    return std::all_of(m_pairs.begin(), m_pairs.end(),
                       [](const PairState &pair) { return pair.Matched; });
}
