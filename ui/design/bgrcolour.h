// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <cstdint>

// Colours are designed as 0x00BBGGRR values: red in the lowest byte, blue in the third.
using BgrColour = std::uint32_t;

// The highlight of a picked word tile: pure green.
inline constexpr BgrColour vbGreen = 0x0000FF00;

inline QColor toQColor(BgrColour colour)
{
    return QColor(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
}

inline BgrColour toBgrColour(const QColor &colour)
{
    return BgrColour(colour.red()) | BgrColour(colour.green()) << 8
        | BgrColour(colour.blue()) << 16;
}
