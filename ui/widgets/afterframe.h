// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;
class QWidget;

// What the program does after a window's frame waits a frame's time after the paint that
// drew it: meanwhile the window system puts the frame on the screen, so the work neither
// holds the frame up nor runs, holding its memory, as the frame appears (the next turn of
// the event loop would be too soon). `work` does not run if `context` is gone by then.
void afterTheFrameIsShown(QObject *context, std::function<void()> work);

// The same after the window's first paint.
void afterTheFirstFrame(QWidget *window, std::function<void()> work);
