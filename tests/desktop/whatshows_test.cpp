// SPDX-License-Identifier: GPL-3.0-or-later
// Every control where the compositor shows it: on a real Wayland desktop, which sizes and
// places the windows itself and keeps panels and bars over them, each window of the trainer
// is asked of the desktop (DESKTOP_SHOWN_PART, a command the desktop scripts of tools/ name)
// what of it shows, and every visible control must lie in that part.
#include "design.h"
#include "desktopanswer.h"
#include "knownfaults.h"
#include "pupil.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <iostream>

using namespace Pupil;

namespace {

QString shownPartCommand()
{
    return qEnvironmentVariable("DESKTOP_SHOWN_PART");
}

// What shows of the active window, in its client area's pixels: the desktop counts from the
// top-left of what the program drew, which takes in the title bar that Qt draws itself where
// the compositor leaves it to the program.
QRect shownPart(QWidget *window)
{
    const QRect part = rectangleIn(desktopAnswer(shownPartCommand(), {}, 4));
    const QMargins frame = window->windowHandle()->frameMargins();
    return part.translated(-frame.left(), -frame.top()) & window->rect();
}

// The compositor sizes a window in answer to the program's first frames: settled once the
// window's size and what shows of it stay the same for a while.
QRect settledShownPart(QWidget *window)
{
    QRect shown = shownPart(window);
    QSize size = window->size();
    for (int still = 0, round = 0; still < 3 && round < 50; ++round) {
        QTest::qWait(100);
        const QRect now = shownPart(window);
        still = now == shown && window->size() == size ? still + 1 : 0;
        shown = now;
        size = window->size();
    }
    const QScreen *screen = window->screen();
    std::cout << window->objectName().toStdString() << ": client area " << text(window->geometry())
              << ", frame margins " << window->windowHandle()->frameMargins().top() << " top "
              << window->windowHandle()->frameMargins().left() << " left, shows " << text(shown)
              << "; screen " << text(screen->geometry()) << ", available "
              << text(screen->availableGeometry()) << ", device pixel ratio "
              << screen->devicePixelRatio() << std::endl;
    return shown;
}

QRect expectShown(QWidget *window, const QStringList &controls)
{
    const QRect shown = settledShownPart(window);
    for (const QString &name : controls) {
        QWidget *c = control(window, name);
        if (!c || !c->isVisible())
            continue;
        EXPECT_TRUE(shown.contains(c->geometry()))
            << window->objectName().toStdString() << "." << name.toStdString() << " at "
            << text(c->geometry()) << " outside what shows, " << text(shown) << ", of "
            << window->width() << "x" << window->height();
    }
    return shown;
}

// A click on a control where it shows, sent to the window there; where it does not show,
// the failure is told already, and the click goes to the control itself, so that the set is
// still played through and the other windows are still checked.
void press(QWidget *window, const QString &name, const QRect &shown)
{
    QWidget *c = control(window, name);
    ASSERT_NE(c, nullptr);
    if (shown.contains(c->geometry()))
        click(window, name);
    else
        QTest::mouseClick(c, Qt::LeftButton);
}

// Qt's Wayland platform tells no activation to QTest; the application knows it.
bool becomesActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

QStringList exerciseControls()
{
    QStringList names;
    for (int n = 1; n <= 17; ++n)
        names << QStringLiteral("Command%1").arg(n) << QStringLiteral("Label%1").arg(n);
    return names;
}

} // namespace

TEST(WhatShows, everyControlOfEveryWindowLiesInWhatTheDesktopShowsOfIt)
{
    if (shownPartCommand().isEmpty())
        GTEST_SKIP() << "needs a desktop that tells what shows of a window (DESKTOP_SHOWN_PART)";
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
    Trainer trainer;
    QWidget *menu = trainer.menu();
    const QStringList menuButtons = menuButtonNames();
    for (const WindowDesign &design : windowDesigns) {
        SCOPED_TRACE(design.window);
        press(menu, menuButtonOfSet(design.set), expectShown(menu, menuButtons));
        QWidget *window = trainer.window(design.window);
        ASSERT_TRUE(becomesActive(window));
        const QRect shown = expectShown(window, exerciseControls());
        // Where the desktop gives more room than designed, nothing grows.
        EXPECT_LE(control(window, "Label3")->width(), tilePlace(design, 1).width());

        for (int k = 1; k <= 15; ++k) {
            press(window, QStringLiteral("Label%1").arg(k + 2), shown);
            press(window, QStringLiteral("Command%1").arg(k), shown);
        }
        press(window, "Command16", shown);
        ASSERT_TRUE(control(window, "Label18")->isVisible());
        press(window, "Command17", expectShown(window, {"Label18", "Command16", "Command17"}));
        ASSERT_TRUE(becomesActive(menu));
    }
}
