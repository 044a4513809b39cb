// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercisestate.h"

#include <string_view>

// Plays a script of clicks on an exercise, separated by blanks: "T3" clicks the word tile of
// pair 3, "B5" the translation button of pair 5; a "!" after a button ("B5!") says that the
// click must match its pair, a button without it must not. "T*" and "B*" click every tile or
// every button in pair order. A wrong outcome, or a broken invariant after any click, fails
// the running test.
void play(ExerciseState &state, std::string_view script);
