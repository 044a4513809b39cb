// SPDX-License-Identifier: GPL-3.0-or-later
#include "spokenforms.h"

#include <algorithm>
#include <array>

namespace {

struct SpokenForm
{
    std::string_view written;
    std::string_view spoken;
};

// The captions of the word sets that read badly as they are written.
constexpr std::array<SpokenForm, 4> captions = {{
    {"глагол быть для 3 лица ед. ч.", "глагол быть для третьего лица единственного числа"},
    {"глагол быть во мн. ч.", "глагол быть во множественном числе"},
    {"привет (полностью)", "привет, полностью"},
    {"привет (кратко)", "привет, кратко"},
}};

// Marks read as pauses, in this order; a run of blanks is one pause too.
constexpr std::array<SpokenForm, 4> pauses = {{
    {" - ", ", "},
    {" (", ", "},
    {")", ""},
    {"  ", " "},
}};

void replaceAll(std::string &text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        // Where the text shrinks, look again where it stood: so a run of blanks becomes one.
        if (to.size() >= from.size())
            at += to.size();
    }
}

} // namespace

std::string spokenForm(std::string_view text)
{
    const auto caption =
        std::find_if(captions.begin(), captions.end(),
                     [text](const SpokenForm &form) { return form.written == text; });
    if (caption != captions.end())
        return std::string(caption->spoken);
    std::string spoken(text);
    for (const SpokenForm &pause : pauses)
        replaceAll(spoken, pause.written, pause.spoken);
    return spoken;
}
