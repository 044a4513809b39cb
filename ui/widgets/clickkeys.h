// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QKeyEvent;

// The keys that click a control once, however long they are held down: Enter, the main key or
// the keypad's, and Space, with no modifier but the keypad's. A control whose Qt class takes
// Space itself, as a button does, leaves Space to it.
enum class ClickKeys {
    SpaceAndEnter,
    Enter,
};

// Whether `event` presses one of `keys`; if so, it is accepted, and `click` runs at the first
// press, not at the keyboard's repeats.
bool clickedByKey(QKeyEvent *event, ClickKeys keys, const std::function<void()> &click);
