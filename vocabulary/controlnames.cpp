// SPDX-License-Identifier: GPL-3.0-or-later
#include "controlnames.h"

#include "wordsets.h"

// Builds control names from numbers, range-checking pair numbers but not plain command numbers.
std::string commandName(int number)
{
    return "Command" + std::to_string(number);
}

std::string tileName(int pairNumber)
{
    // Called only for its check of 1..15; the index is dropped.
    pairIndex(pairNumber);
    return "Label" + std::to_string(pairNumber + 2);
}

std::string buttonName(int pairNumber)
{
    pairIndex(pairNumber);
    return commandName(pairNumber);
}
