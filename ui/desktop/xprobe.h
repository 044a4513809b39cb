// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the X display in DISPLAY answers and lets the program in, greeted as Qt 6.4's and
// 6.8's X platform greets it through libxcb, with the cookie of the authority file
// (xauthority.h).

#include <QString>

// What keeps the X display that DISPLAY names from answering or letting the program in; empty
// where nothing does.
QString xProblem();
