// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWindow;

// Returns once the compositor has answered the last frame of a window that draws no more,
// or after at most two frames' patience. Qt 6.4's Wayland client frees a hiding window's
// pending frame callback on the main thread while its event thread may be freeing the same
// callback as the compositor's answer comes, and the program aborts in libwayland: a window
// that hides with no frame pending is safe.
void waitForTheLastFrameToBeAnswered(QWindow *window);
