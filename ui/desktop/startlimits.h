// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The limits of a start within which the windows can show: the scale factor and the memory.
// QT_SCALE_FACTOR is read as Qt 6.4 and 6.8 read it; the limits are those of Qt 6.4's windows.

#include <QString>

// What keeps the windows from showing at the scale factor that QT_SCALE_FACTOR asks for, which
// Qt takes where it is a number; empty where nothing does.
QString scaleFactorProblem();

// What keeps the start from having the memory it needs (ulimit -v); empty where nothing does.
QString memoryProblem();
