// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkedindex.h"

#include <cstdio>
#include <cstdlib>

// Maps number 1..count to index 0..count - 1: with count 15, 15 gives 14, while 0 and 16 abort.
std::size_t checkedIndex(int number, int count)
{
    if (number < 1 || number > count) {
        std::fprintf(stderr, "learn-english: number %d is outside 1..%d\n", number, count);
        std::abort();
    }
    return static_cast<std::size_t>(number - 1);
}
