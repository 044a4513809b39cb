// SPDX-License-Identifier: GPL-3.0-or-later
#include "exerciselayout.h"

#include "checkedindex.h"
#include "wordsets.h"

#include <numeric>

namespace {

using Order = ExerciseLayout::FocusOrder;

// Set 1 is shown by Form4, set 2 by Form1, set 3 by Form2, set 4 by Form5.
// clang-format off
constexpr std::array<ExerciseLayout, SetCount> layouts = {{
    // set, client area,                 tiles, Label1,                 Label2,                 bottom, panel,     focus order
    {1,    {1440, 450, 9615, 10485},  240,   {1200, 0, 1815, 495},   {6120, 120, 1935, 495}, 9840,   840, 2040, Order::ResultButtonsFirst},
    {2,    {3405, 255, 9690, 10350},  240,   {1200, 120, 1815, 855}, {6120, 240, 1935, 735}, 9840,   600, 1920, Order::PairsFirst},
    {3,    {2025, 255, 10350, 10515}, 360,   {1320, 120, 1815, 495}, {6240, 240, 1935, 495}, 9960,   960, 2160, Order::PairsBottomUp},
    {4,    {2025, 645, 9810, 10455},  240,   {1200, 120, 1815, 495}, {6120, 240, 1935, 495}, 9960,   840, 2160, Order::ResultButtonsFirst},
}};
// clang-format on

} // namespace

const ExerciseLayout &exerciseLayout(int setNumber)
{
    return layouts[checkedIndex(setNumber, SetCount)];
}

std::array<int, 17> focusSequence(ExerciseLayout::FocusOrder order)
{
    std::array<int, 17> sequence {};
    switch (order) {
    case Order::ResultButtonsFirst:
        sequence[0] = 16;
        sequence[1] = 17;
        std::iota(sequence.begin() + 2, sequence.end(), 1);
        break;
    case Order::PairsFirst:
        std::iota(sequence.begin(), sequence.end(), 1);
        break;
    case Order::PairsBottomUp:
        for (int i = 0; i < PairCount; ++i)
            sequence[i] = PairCount - i;
        sequence[15] = 17;
        sequence[16] = 16;
        break;
    }
    return sequence;
}
