// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the X display in DISPLAY answers and lets the program in, and the cookie it is offered.
// The cookie is the one that Qt 6.4's and 6.8's X platform offers through libxcb, which reads
// XAUTHORITY (else ~/.Xauthority) as libXau does.

#include <QString>

// What keeps the X display that DISPLAY names from answering or letting the program in; empty
// where nothing does.
QString xProblem();
