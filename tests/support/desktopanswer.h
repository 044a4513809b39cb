// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

// What a desktop script of tools/ answers about the desktop's windows, for the tests that run
// on that desktop: the command, as the desktop script names it in its environment, with more
// arguments, and its answer's words. A command that fails, or an answer of fewer words than
// asked for, fails the test and gives no words.
QStringList desktopAnswer(const QString &command, const QStringList &arguments,
                          qsizetype leastWords);

// An answer "x y width height" as a rectangle; an empty one for no answer.
QRect rectangleIn(const QStringList &words);
