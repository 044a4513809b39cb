// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercisestate.h"

#include <optional>
#include <string>

// The result of a complete exercise: stores the sum of all attempts as its AttemptTotal
// and returns the text of the result panel (UTF-8), praise for exactly fifteen attempts and
// otherwise the number of attempts. A sum above 32767 does not fit AttemptTotal, which then
// holds 32767, while the text still tells the true sum. An exercise still in progress has
// no result: nothing is returned and the state is left as it was.
std::optional<std::string> EvaluateResult(ExerciseState &state);
