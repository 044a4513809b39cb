// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

// Opens the exercise windows' fonts and rasterises their letters while the pupil reads the
// menu, so that a set's first frame after its button is clicked finds them ready; no window
// is made. From the menu's first frame on (see afterTheFirstFrame), one set for each turn
// of the event loop; `done`, if given, runs after the last.
void rasteriseTheSetsLettersAfterTheFirstFrame(QWidget *menu, std::function<void()> done = {});
