// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWindow;

// Has a Wayland compositor caption a window afresh from its title. KWin numbers windows that
// share a caption as one of them appears ("<2>" after the title) and keeps the number when
// the other one goes; captioned afresh, a window alone with its title loses the number. The
// widget's title, and so its accessible name, stays as it is.
void dropCaptionNumber(QWindow *window);
