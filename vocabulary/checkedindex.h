// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// The zero-based index of a number that must lie in 1..count. Any other number is a
// programming error: it stops the program at once, in every build, so that no table is
// ever read or written out of bounds.
std::size_t checkedIndex(int number, int count);
