// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The design of the windows as the tests know it, written down from the design and not
// taken from the program: the layout, in pixels at 96 dpi (15 twips each), and the texts.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <ostream>
#include <vector>

// What differs between the four exercise windows, in twips.
struct WindowDesign
{
    int set;
    const char *window;
    QRect clientArea;
    int tileColumn, buttonColumn;
    QRect label1, label2;
    int bottomRow;
    QPoint panel;
    std::vector<int> focusOrder; // button numbers
};

extern const WindowDesign windowDesigns[4];

void PrintTo(const WindowDesign &design, std::ostream *out);

// Pixels at 96 dpi.
QRect pixels(int left, int top, int width, int height);
QRect inPixels(const QRect &twips);

// Where a window designed at `designed` (its client area) shows in a work area, in a frame of
// these margins: there, or moved the least distance that brings the frame inside.
QRect movedInside(const QRect &designed, const QMargins &frame, const QRect &area);

const WindowDesign &designOfSet(int set);
const WindowDesign *designOfWindow(const QString &window); // null for the menu

// Places of an exercise window's controls, in pixels: tiles by pair, buttons 1 to 17.
QRect tilePlace(const WindowDesign &design, int pairNumber);
QRect buttonPlace(const WindowDesign &design, int buttonNumber);
QRect panelPlace(const WindowDesign &design);

// The menu's client area, 8070 × 5415 twips; the system places it.
QSize menuClientSize();

// The menu's buttons from top to bottom, in twips: the four set buttons, then the finish
// button, which opens no set.
struct MenuButtonDesign
{
    int number; // Command1 to Command5
    const char *caption;
    QRect twips;
    int set; // 0 for the finish button
};

extern const MenuButtonDesign menuButtonDesigns[5];

QString menuButtonName(const MenuButtonDesign &button); // "Command3"
QStringList menuButtonNames(); // Command1 to Command5

// The menu's buttons, Command1 to Command5, and the set each of the first four opens.
QRect menuButtonPlace(int buttonNumber);
int setOfMenuButton(int buttonNumber);
QString menuButtonOfSet(int set); // its name: "Command3" for set 1

// The title of every window.
QString windowTitle();

// The result panel's texts: praise for a perfect run of 15 attempts, else the attempts
// message with the total.
QString praise();
QString attemptsMessage(quint64 total);
