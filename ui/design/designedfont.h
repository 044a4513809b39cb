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
// Where neither a designed font nor its look-alike is installed, the font configuration
// gives another, and the program says once on standard error which fonts are missing and
// which packages bring them.
QFont designedFont(const FontSpec &wanted);

// Whether a font that the windows have asked for so far was missing, with no look-alike:
// its stand-in may be wider, and captions then have to be fitted to their boxes.
bool designedFontMissing();

// The windows' default font, a small sans serif with Cyrillic in which the instructions fit
// their boxes.
inline constexpr FontSpec defaultFont = {"Liberation Sans", 8.25, false, false};
