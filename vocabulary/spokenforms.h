// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// A text (UTF-8) as a teacher reads it aloud, for a screen reader to say: a caption whose
// letters read badly, as an abbreviation or a bracket does, in its spoken form; in any other
// text a dash between blanks and brackets read as pauses. On the screen the texts stay as
// they are.
std::string spokenForm(std::string_view text);
