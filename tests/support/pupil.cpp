// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupil.h"

#include "design.h"
#include "doubleclickguard.h"
#include "exercisewindow.h"
#include "lettersahead.h"
#include "menuwindow.h"

#include <QApplication>
#include <QLabel>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace Pupil {

// A missing name is recorded as a failure, but the null still goes back to the caller. click() and
// colourAt() use the result unchecked, so a name has to be that of a direct child.
QWidget *control(QWidget *window, const QString &name)
{
    auto *found = window->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    EXPECT_NE(found, nullptr) << "no control " << name.toStdString();
    return found;
}

void clickAt(QWidget *window, QPoint place)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, place);
}

void click(QWidget *window, const QString &controlName)
{
    // geometry() is in the parent's coordinates, and control() finds direct children only, so the
    // centre is already a place in the window.
    clickAt(window, control(window, controlName)->geometry().center());
}

void press(QWidget *window, int key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(window->windowHandle(), Qt::Key(key), modifiers);
}

QColor colourAt(QWidget *control)
{
    const QPixmap shot = control->window()->grab();
    const QPoint place = control->geometry().topLeft() + QPoint(2, control->height() / 2);
    // The grabbed image is in device pixels, the place in logical ones. At a ratio of 2, a control
    // at 10,20 that is 30 high gives 12,35, read at pixel 24,70.
    return shot.toImage().pixelColor(place * shot.devicePixelRatio());
}

ExerciseView viewOf(QWidget *exerciseWindow)
{
    ExerciseView view;
    for (int k = 1; k <= PairCount; ++k) {
        for (const QString &name :
             {QStringLiteral("Label%1").arg(k + 2), QStringLiteral("Command%1").arg(k)}) {
            QWidget *c = control(exerciseWindow, name);
            view.visible.push_back(c->isVisible());
            // A hidden control gets 0, which keeps the colours in step with the visibility flags
            // and keeps out whatever shows through its gap. No shown control can give 0, because
            // rgb() is always opaque.
            view.colours.push_back(c->isVisible() ? colourAt(c).rgb() : 0);
        }
    }
    auto *panel = qobject_cast<QLabel *>(control(exerciseWindow, QStringLiteral("Label18")));
    // The panel adds a flag but no colour, so visible ends one entry longer than colours.
    view.visible.push_back(panel->isVisible());
    view.panelText = panel->text();
    return view;
}

const ExerciseState &stateOf(QWidget *exerciseWindow)
{
    return qobject_cast<ExerciseWindow *>(exerciseWindow)->state();
}

void playPerfectly(QWidget *exerciseWindow)
{
    for (int k = 1; k <= PairCount; ++k) {
        click(exerciseWindow, QStringLiteral("Label%1").arg(k + 2));
        click(exerciseWindow, QStringLiteral("Command%1").arg(k));
    }
}

int runUntilTheProgramEnds(const std::function<void()> &action, int patience)
{
    QTimer stillRunning;
    stillRunning.setSingleShot(true);
    QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    QTimer start;
    start.setSingleShot(true);
    // The action has to wait for the loop: an exit requested before exec() runs would have no
    // effect. The patience is counted from the action's return, so a slow action uses up none of
    // it.
    QObject::connect(&start, &QTimer::timeout, [&] {
        action();
        stillRunning.start(patience);
    });
    start.start(0);
    return QApplication::exec();
}

void expectNoPairTouched(QWidget *exerciseWindow)
{
    for (int k = 1; k <= PairCount; ++k) {
        EXPECT_FALSE(stateOf(exerciseWindow).pair(k).Highlighted) << "pair " << k;
        EXPECT_EQ(stateOf(exerciseWindow).pair(k).Attempts, 0u) << "pair " << k;
    }
}

std::vector<QWidget *> visibleWindows()
{
    std::vector<QWidget *> visible;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            visible.push_back(window);
    }
    return visible;
}

int windowsNamed(const QString &name)
{
    int count = 0;
    // Hidden windows count too, unlike in visibleWindows(), so a second copy made and never shown
    // is still found.
    for (QWidget *window : QApplication::topLevelWidgets())
        count += window->objectName() == name;
    return count;
}

// The usual interval is read before the body replaces it. Nested objects unwind in reverse order,
// each putting back what it found.
DoubleClickTime::DoubleClickTime(int milliseconds)
    : m_usual(QGuiApplication::styleHints()->mouseDoubleClickInterval())
{
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(milliseconds);
}

DoubleClickTime::~DoubleClickTime()
{
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_usual);
}

bool doubleClickGuardWaiting()
{
    const auto *guard = qApp->findChild<DoubleClickGuard *>(QString(), Qt::FindDirectChildrenOnly);
    const auto *timer = guard ? guard->findChild<QTimer *>() : nullptr;
    return timer && timer->isActive();
}

void rasteriseTheLettersAhead(QWidget *menu)
{
    bool done = false;
    // The callback is handed over before the repaint, so that the frame painted there can be the
    // first one it waits for.
    rasteriseTheSetsLettersAfterTheFirstFrame(menu, [&] { done = true; });
    menu->repaint();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
}

std::string text(QPoint point)
{
    return std::to_string(point.x()) + "," + std::to_string(point.y());
}

std::string text(const QRect &rect)
{
    return text(rect.topLeft()) + " " + std::to_string(rect.width()) + "x"
        + std::to_string(rect.height());
}

} // namespace Pupil

namespace {

bool becomesActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

} // namespace

Trainer::Trainer()
{
    windows.showMenu();
    EXPECT_TRUE(becomesActive(menu()));
}

Trainer::Trainer(WordPlayer &player)
    : windows(player)
{
    windows.showMenu();
    EXPECT_TRUE(becomesActive(menu()));
}

QWidget *Trainer::menu()
{
    return windows.menu();
}

QWidget *Trainer::window(std::string_view name)
{
    for (int set = 1; set <= 4; ++set) {
        if (designOfSet(set).window == name)
            return windows.exerciseWindow(set);
    }
    // Any name that is no set's has to be the menu's. Another one fails the test but still returns
    // the menu, so the caller has a window to work with.
    EXPECT_EQ(name, "Form3");
    return windows.menu();
}

QWidget *Trainer::openSet(int setNumber)
{
    Pupil::click(menu(), menuButtonOfSet(setNumber));
    // The set's window is recognised by being the only one visible, so the click must have hidden
    // the menu by the time it returns.
    const std::vector<QWidget *> visible = Pupil::visibleWindows();
    EXPECT_EQ(visible.size(), 1u);
    QWidget *exercise = visible.empty() ? menu() : visible.front();
    EXPECT_TRUE(becomesActive(exercise));
    return exercise;
}

void Trainer::returnToMenu(QWidget *exercise)
{
    // Waiting for the menu to become active lets the next openSet() follow at once.
    Pupil::click(exercise, QStringLiteral("Command17"));
    EXPECT_TRUE(becomesActive(menu()));
}
