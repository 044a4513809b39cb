// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Input as a mouse and a keyboard give it: sent through the X server with its XTEST
// extension, so that the server decides which window is under the pointer or holds the
// keyboard, and the window manager sees and does what it does on a desktop. For the
// tests that run on an X desktop (tools/x-desktop.sh); places are on the screen.

#include <QPoint>
#include <QRect>

#include <Qt>

class QWidget;

namespace RealInput {

// Whether the tests run on an X server that takes such input.
bool available();

void moveTo(QPoint place);
void press();
void release();
// Press and release of the left button where the pointer is.
void click();
// The pointer moved to a place, a click there, and then what the program does about it.
void clickAt(QPoint place);
// A key (Tab, Space, Return, Enter of the keypad, Escape, a letter), down and up.
void key(int qtKey);

// The close box of a window, as the window manager closes it.
void closeWindow(const QWidget *window);
// The minimise box of a window, or its button on a task bar: the window manager hides it.
void minimiseWindow(const QWidget *window);

// Whether the server shows the window now, whatever the program has heard of it yet.
bool viewable(const QWidget *window);

// Returns when the program has taken every event that the input so far has caused.
void settle();
// Settles, then waits until the window manager has shown the window and made it active.
bool waitUntilActive(QWidget *window);

// The place on the screen, in the X server's pixels, of a point given in a widget's
// coordinates; a widget's middle; the whole widget.
QPoint onScreen(const QWidget *widget, QPoint place);
QPoint centreOf(const QWidget *widget);
QRect placeOnScreen(const QWidget *widget);

} // namespace RealInput
