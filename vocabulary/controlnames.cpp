// SPDX-License-Identifier: GPL-3.0-or-later
#include "controlnames.h"

#include "wordsets.h"

#include <string>

// Builds control names from pair numbers and finds the number again by building each candidate
// name with the same functions, so both directions follow one naming rule.
std::string tileName(int pairNumber)
{
    // Called only for its range check: 16 aborts here instead of yielding "Label18".
    pairIndex(pairNumber);
    return "Label" + std::to_string(pairNumber + 2);
}

std::string buttonName(int pairNumber)
{
    pairIndex(pairNumber);
    return "Command" + std::to_string(pairNumber);
}

namespace {

// Fifteen names are few: comparing with each keeps "Label03" or "Command+1" out.
std::optional<int> pairNamed(std::string_view name, std::string (*nameOf)(int))
{
    for (int k = 1; k <= PairCount; ++k) {
        if (nameOf(k) == name)
            return k;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> pairOfTile(std::string_view name)
{
    return pairNamed(name, tileName);
}

std::optional<int> pairOfButton(std::string_view name)
{
    return pairNamed(name, buttonName);
}
