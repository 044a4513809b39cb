// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wordsets.h"

#include <array>
#include <cstdint>

// What one pair of an exercise has been through. Flags are set once and never cleared.
struct PairState
{
    bool Highlighted = false; // its word tile has been clicked
    bool Matched = false; // tile and button are gone for good; implies Highlighted
    std::uint32_t Attempts = 0; // clicks on its translation button
};

// The rules of one matching exercise. A pair is known by its number, 1..15, only; the
// state holds no words and compares no texts. Nothing ever resets it.
class ExerciseState
{
public:
    // The pupil clicked the word tile of the pair: it is highlighted, also when it was already.
    void HighlightWord(int pairNumber);

    // The pupil clicked the translation button of the pair: one attempt, charged to that
    // pair; it is matched when its own tile is highlighted. Returns whether this call matched
    // it. A matched pair has no button left, so a call for it changes nothing and gives false.
    bool ChooseTranslation(int pairNumber);

    // All fifteen pairs are matched.
    bool IsComplete() const;

    const PairState &pair(int pairNumber) const { return m_pairs[pairIndex(pairNumber)]; }

    // Written by the evaluation of a complete exercise only.
    std::int16_t AttemptTotal() const { return m_attemptTotal; }
    void setAttemptTotal(std::int16_t total) { m_attemptTotal = total; }

private:
    std::array<PairState, PairCount> m_pairs {};
    std::int16_t m_attemptTotal = 0;
};
