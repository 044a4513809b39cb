// SPDX-License-Identifier: GPL-3.0-or-later
#include "design.h"

#include "wordsets.h"

namespace {

// Keeps the expected window layouts and texts in tables and turns them into pixel rectangles and
// strings for the tests. Measures are stored in twips and go through pixels() on the way out.
// Columns, the bottom row and the panel's corner come from the design tables, while the rows of
// tiles and of buttons 1 to 15 are looked up in the word set with the design's number. The design
// lookups hand out references or pointers into constant tables, so nothing has to be freed.
const std::vector<int> resultFirst = {16, 17, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

} // namespace

// clang-format off
const WindowDesign windowDesigns[4] = {
    // set, window, client area, tile and button columns, Label1, Label2, bottom row, panel, focus order
    { 1, "Form4", { 1440, 450, 9615, 10485 }, 240, 4680, { 1200, 0, 1815, 495 }, { 6120, 120, 1935, 495 },
      9840, { 840, 2040 }, resultFirst },
    { 2, "Form1", { 3405, 255, 9690, 10350 }, 240, 4680, { 1200, 120, 1815, 855 }, { 6120, 240, 1935, 735 },
      9840, { 600, 1920 }, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 } },
    { 3, "Form2", { 2025, 255, 10350, 10515 }, 360, 4800, { 1320, 120, 1815, 495 }, { 6240, 240, 1935, 495 },
      9960, { 960, 2160 }, { 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 17, 16 } },
    { 4, "Form5", { 2025, 645, 9810, 10455 }, 240, 4680, { 1200, 120, 1815, 495 }, { 6120, 240, 1935, 495 },
      9960, { 840, 2160 }, resultFirst },
};
// clang-format on

void PrintTo(const WindowDesign &design, std::ostream *out)
{
    *out << design.window;
}

// Integer division drops any remainder. Set 1's client area { 1440, 450, 9615, 10485 } becomes 641
// by 699 pixels at (96, 30).
QRect pixels(int left, int top, int width, int height)
{
    return {left / 15, top / 15, width / 15, height / 15};
}

QRect inPixels(const QRect &twips)
{
    return pixels(twips.x(), twips.y(), twips.width(), twips.height());
}

namespace {

// Along one axis, the least distance that brings the span inside the area's.
int leastShift(int start, int end, int areaStart, int areaEnd)
{
    // The start is tested first, so a span longer than the area lines up with the area's start. In
    // an area from 0 to 1279, a span from 300 to 1300 shifts by -21.
    return start < areaStart ? areaStart - start : end > areaEnd ? areaEnd - end : 0;
}

} // namespace

QRect movedInside(const QRect &designed, const QMargins &frame, const QRect &area)
{
    const QRect outer = designed.marginsAdded(frame);
    // The overhang is measured with the frame, but the shift is applied to the client area alone,
    // so the result has no margins in it.
    return designed.translated(leastShift(outer.left(), outer.right(), area.left(), area.right()),
                               leastShift(outer.top(), outer.bottom(), area.top(), area.bottom()));
}

const WindowDesign &designOfSet(int set)
{
    // Sets count from 1 to 4, and the table has to stay in that order.
    return windowDesigns[set - 1];
}

const WindowDesign *designOfWindow(const QString &window)
{
    for (const WindowDesign &design : windowDesigns) {
        if (window == QLatin1String(design.window))
            return &design;
    }
    return nullptr;
}

QRect tilePlace(const WindowDesign &design, int pairNumber)
{
    return pixels(design.tileColumn, wordSet(design.set).pair(pairNumber).tileRow, 3855, 495);
}

QRect buttonPlace(const WindowDesign &design, int buttonNumber)
{
    if (buttonNumber == 16)
        return pixels(design.tileColumn, design.bottomRow, 6135, 375);
    // Button 17 shares the row of button 16 and starts 105 twips, or 7 pixels, past its right end
    // (6240 less 6135).
    if (buttonNumber == 17)
        return pixels(design.tileColumn + 6240, design.bottomRow, 2895, 375);
    return pixels(design.buttonColumn, wordSet(design.set).pair(buttonNumber).buttonRow, 4695, 495);
}

QRect panelPlace(const WindowDesign &design)
{
    return pixels(design.panel.x(), design.panel.y(), 7455, 3615);
}

// A button's number is not its position: the top one is Command3, which opens set 1. Lookups
// therefore search the fields instead of indexing.
const MenuButtonDesign menuButtonDesigns[5] = {
    {3, "Твои первые 15 слов", {840, 240, 6255, 855}, 1},
    {1, "Твои вторые 15 слов", {840, 1320, 6255, 855}, 2},
    {2, "Твои третьи 15 слов", {840, 2400, 6255, 855}, 3},
    {4, "Твои четвертые 15 слов", {840, 3480, 6255, 855}, 4},
    {5, "Закончить тренировку", {4800, 4440, 2295, 735}, 0},
};

namespace {

const MenuButtonDesign &menuButton(int buttonNumber)
{
    for (const MenuButtonDesign &button : menuButtonDesigns) {
        if (button.number == buttonNumber)
            return button;
    }
    // A number that is not in the table gets the top button's entry.
    return menuButtonDesigns[0];
}

} // namespace

QString menuButtonName(const MenuButtonDesign &button)
{
    return QStringLiteral("Command%1").arg(button.number);
}

QStringList menuButtonNames()
{
    QStringList names;
    for (int n = 1; n <= 5; ++n)
        names << QStringLiteral("Command%1").arg(n);
    return names;
}

QRect menuButtonPlace(int buttonNumber)
{
    return inPixels(menuButton(buttonNumber).twips);
}

QSize menuClientSize()
{
    return pixels(0, 0, 8070, 5415).size();
}

int setOfMenuButton(int buttonNumber)
{
    return menuButton(buttonNumber).set;
}

// Set 0 finds the finish button, Command5; a set that no button has gives an empty string.
QString menuButtonOfSet(int set)
{
    for (const MenuButtonDesign &button : menuButtonDesigns) {
        if (button.set == set)
            return menuButtonName(button);
    }
    return {};
}

QString windowTitle()
{
    return QStringLiteral("Изучи английский язык");
}

QString praise()
{
    return QStringLiteral("Ты просто умничка, молодец!");
}

QString attemptsMessage(quint64 total)
{
    return QStringLiteral("Ты сделал много попыток - целых  %1! Выучи слова, в которых ошибся, "
                          "и попробуй еще раз!")
        .arg(total);
}
