// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercisestate.h"
#include "windowswitcher.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

// Input delivered as a pupil's arrives: mouse clicks go to the window at a place, so that
// visibility and stacking decide which control gets them; keys go to the window and from
// there to the control that holds the focus. And what the pupil sees of a window.
namespace Pupil {

QWidget *control(QWidget *window, const QString &name);
void clickAt(QWidget *window, QPoint place);
// At the middle of the control's place, whether the control is visible or not.
void click(QWidget *window, const QString &controlName);
void press(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The colour on screen just inside the control's left edge, half way down: clear of its
// frame, its caption and its focus mark.
QColor colourAt(QWidget *control);

// What a pupil sees of an exercise window: which tiles, buttons and panel are shown, in
// which colours, and the panel's text.
struct ExerciseView
{
    std::vector<bool> visible;
    std::vector<QRgb> colours;
    QString panelText;
    bool operator==(const ExerciseView &) const = default;
};
ExerciseView viewOf(QWidget *exerciseWindow);
const ExerciseState &stateOf(QWidget *exerciseWindow);
// Fails the test where a tile of the window is highlighted or a pair has an attempt.
void expectNoPairTouched(QWidget *exerciseWindow);

std::vector<QWidget *> visibleWindows();
int windowsNamed(const QString &name);

// Plays the set of an exercise window through: each tile, then its button.
void playPerfectly(QWidget *exerciseWindow);

// Runs the action in the event loop, as the program's main runs, and returns the loop's exit
// code: -1 when the program had not ended `patience` milliseconds after the action.
int runUntilTheProgramEnds(const std::function<void()> &action, int patience = 5000);

// The desktop's double-click time set to another, for as long as it lives.
class DoubleClickTime
{
public:
    explicit DoubleClickTime(int milliseconds);
    ~DoubleClickTime();
    DoubleClickTime(const DoubleClickTime &) = delete;
    DoubleClickTime &operator=(const DoubleClickTime &) = delete;

private:
    const int m_usual;
};

// Whether the double-click guard still waits to make the window that a click showed active
// again: until then it holds what it needs for that, and a press may be taken for the
// second half of that click.
bool doubleClickGuardWaiting();

// Rasterises the sets' letters from the menu's first frame on, as the program does, and
// returns once every set's are done.
void rasteriseTheLettersAhead(QWidget *menu);

// Places and sizes as the tests print them: "x,y" and "x,y wxh".
std::string text(QPoint point);
std::string text(const QRect &rect);

} // namespace Pupil

// The whole trainer, started as its program starts it: the menu shown.
class Trainer
{
public:
    // Silent, or with the words heard through the player.
    Trainer();
    explicit Trainer(WordPlayer &player);

    QWidget *menu();
    // The window of this name, "Form1" to "Form5", made if it is not yet.
    QWidget *window(std::string_view name);
    // Opens a set, 1..4, with its button on the menu, which has to be the visible window.
    QWidget *openSet(int setNumber);
    // Leaves the visible exercise window with its return button.
    void returnToMenu(QWidget *exercise);

    WindowSwitcher windows;
};
