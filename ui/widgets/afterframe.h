// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;
class QWidget;

// What the program does after a window's frame waits a frame's time after the paint that
// drew it: meanwhile the window system puts the frame on the screen, and the work neither
// holds the frame up nor runs beside it. Without the pause it came in the next turn of the
// event loop and was already under way, and holding its memory, when the frame appeared.
// `work` does not run if `context` is gone by then.
void afterTheFrameIsShown(QObject *context, std::function<void()> work);

// The same after the window's first paint.
void afterTheFirstFrame(QWidget *window, std::function<void()> work);
