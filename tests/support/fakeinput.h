// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Input as a touch screen and a mouse give it on KWin's Wayland: sent through KWin's
// fake-input protocol on a Wayland connection of its own, so that KWin decides which surface
// is under the finger or the pointer, as it does for a pupil's. For the tests that run on
// tools/kwin-desktop.sh; places are on KWin's screen, in logical pixels.

#include <QPoint>

#include <string>

namespace FakeInput {

// Why the compositor takes no such input, or empty where it takes it.
std::string unavailable();

// A finger down at a place and up again there.
void tap(QPoint place);
void moveTo(QPoint place);
void press();
void release();
// Press and release of the left button where the pointer is.
void click();

} // namespace FakeInput
