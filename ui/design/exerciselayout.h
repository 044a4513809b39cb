// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

// What differs between the four exercise windows, in twips; everything else they share.
struct ExerciseLayout
{
    struct Box
    {
        int left, top, width, height;
    };
    // The order in which Tab moves the focus through the seventeen buttons.
    enum class FocusOrder {
        ResultButtonsFirst, // Command16, Command17, Command1 to Command15
        PairsFirst, // Command1 to Command15, Command16, Command17
        PairsBottomUp, // Command15 down to Command1, Command17, Command16
    };

    int setNumber;
    Box clientArea; // left and top on the screen
    int tileColumn; // left edge of every tile; the buttons stand buttonColumnOffset to the right
    Box label1; // instruction above the word column
    Box label2; // instruction above the translation column
    int bottomRow; // top of the result and return buttons
    int resultLeft, resultTop; // the result panel
    FocusOrder focusOrder;
};

namespace ExerciseGeometry {
inline constexpr int buttonColumnOffset = 4440;
inline constexpr int tileWidth = 3855, tileHeight = 495;
inline constexpr int buttonWidth = 4695, buttonHeight = 495;
inline constexpr int resultButtonWidth = 6135, returnButtonWidth = 2895, bottomButtonHeight = 375;
inline constexpr int returnButtonOffset = 6240; // from the tile column
inline constexpr int resultPanelWidth = 7455, resultPanelHeight = 3615;
} // namespace ExerciseGeometry

// The layout of the window that shows the set with this number, 1..4.
const ExerciseLayout &exerciseLayout(int setNumber);

// The button numbers, 1 to 17, in the order in which the focus moves through them.
std::array<int, 17> focusSequence(ExerciseLayout::FocusOrder order);
