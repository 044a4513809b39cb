// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string_view>

inline constexpr int SetCount = 4;
inline constexpr int PairCount = 15;
// Rows of tiles and buttons lie this many twips apart.
inline constexpr int RowSpacing = 600;

// Pair numbers run 1..PairCount; the zero-based index of one, checked.
std::size_t pairIndex(int pairNumber);

// One English word and its Russian translation. Texts are UTF-8.
struct WordPair
{
    int number; // 1..15, the pair's identity within its set
    std::string_view english; // caption of the pair's word tile
    std::string_view translation; // caption of the pair's translation button
    int tileRow; // top edge of the tile, in twips from the top of the client area
    int buttonRow; // top edge of the button, likewise
};

struct WordSet
{
    int number; // 1..4, the set's place on the menu
    std::string_view window; // object name of the exercise window that shows the set
    std::string_view menuEntry; // caption of the menu button that opens the set
    std::array<WordPair, PairCount> pairs; // in pair-number order

    const WordPair &pair(int pairNumber) const { return pairs[pairIndex(pairNumber)]; }
};

// The set with this number, 1..4.
const WordSet &wordSet(int setNumber);
