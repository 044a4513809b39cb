// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// A font as the windows name it: family, size in points, weight and slant. All of them have
// to show Cyrillic.
struct FontSpec
{
    const char *family;
    qreal points;
    bool bold;
    bool italic;
};

// The font as designed. The designed families are Windows fonts that most Linux systems lack;
// where one is missing, a look-alike with Cyrillic stands in: Liberation Serif,
// metric-compatible with Times New Roman, and URW's chancery Z003 for Monotype Corsiva.
QFont designedFont(const FontSpec &wanted);

// The windows' default font, a small sans serif with Cyrillic in which the instructions fit
// their boxes.
inline constexpr FontSpec defaultFont = {"Liberation Sans", 8.25, false, false};
