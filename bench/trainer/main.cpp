// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer, started exactly as its program starts it, with a step to measure:
//   startup     end right after the menu's first paint
//   settled     end once the work that follows the first frame is done: the icon, the
//               sound's opening and the sets' letters
//   open-set    then open the second set from the menu, end after its window's first paint
//   all-sets    open and leave each of the four sets, then end
//   in-process  time the first opening of a set, showing it again, and a click on a tile,
//               in trainers of their own that rasterise no letters ahead
//   count STEP  end after STEP (menu-first-frame, set-first-frame or showing-again), with
//               its instructions marked for callgrind, the clicks on the second set's
//               button coming once the sets' letters are rasterised

#include "exercisewindow.h"
#include "harness.h"
#include "menuwindow.h"
#include "platformcheck.h"
#include "trainerprogram.h"

#include <QApplication>
#include <QPushButton>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>

namespace {

constexpr int rounds = 30;

void clickButton(QWidget *window, const char *name)
{
    window->findChild<QPushButton *>(QString::fromLatin1(name))->click();
}

// The second set, whose window is "Form1", opened by the menu's "Command1".
constexpr int secondSet = 2;

void openAndLeaveEverySet(WindowSwitcher &windows)
{
    MenuWindow *menu = windows.menu();
    const PaintCounter menuPaints(menu);
    const std::pair<const char *, int> sets[] = {
        {"Command3", 1}, {"Command1", 2}, {"Command2", 3}, {"Command4", 4}};
    for (const auto &[button, set] : sets) {
        // Watched before the click, since showing a window may paint it at once.
        QWidget *exercise = windows.exerciseWindow(set);
        const PaintCounter paints(exercise);
        clickButton(menu, button);
        waitForPaint(paints, 0);
        const int before = menuPaints.count();
        clickButton(exercise, "Command17");
        waitForPaint(menuPaints, before);
    }
}

void measureInProcess()
{
    std::unique_ptr<WindowSwitcher> windows;
    MenuWindow *menu = nullptr;
    // A running trainer whose menu is on screen and whose sets are not made yet.
    const auto freshTrainer = [&] {
        windows = std::make_unique<WindowSwitcher>();
        menu = windows->menu();
        const PaintCounter paints(menu);
        windows->showMenu();
        waitForPaint(paints, 0);
    };
    const auto openSet = [&] {
        // The window is made here the first time, as the click would make it, so that its
        // paint can be watched for from the start.
        QWidget *form1 = windows->exerciseWindow(secondSet);
        const PaintCounter paints(form1);
        clickButton(menu, "Command1");
        waitForPaint(paints, 0);
    };
    measure("first-opening", rounds, freshTrainer, openSet);

    const auto backToMenu = [&] {
        const PaintCounter paints(menu);
        clickButton(windows->exerciseWindow(secondSet), "Command17");
        waitForPaint(paints, 0);
    };
    measure("showing-again", rounds, backToMenu, openSet);

    QWidget *form1 = windows->exerciseWindow(secondSet);
    int tile = 0;
    measure(
        "tile-click", rounds,
        [&] {
            // Each round clicks a tile that is still white.
            if (tile == 15) {
                freshTrainer();
                openSet();
                form1 = windows->exerciseWindow(secondSet);
                tile = 0;
            }
            ++tile;
        },
        [&] {
            auto *label = form1->findChild<QWidget *>(QStringLiteral("Label%1").arg(tile + 2));
            const PaintCounter paints(label);
            pressOn(label);
            releaseOn(label);
            waitForPaint(paints, 0);
        });
    windows.reset();
}

} // namespace

int main(int argc, char *argv[])
{
    const char *mode = argc > 1 ? argv[1] : "startup";
    if (!trainerCanStart())
        return 1;
    TrainerProgram program(argv);
    WindowSwitcher &windows = program.windows();
    MenuWindow *menu = windows.menu();
    // As the program does, but in the trainers timed in-process; whether the letters are
    // ready, and what waits for that.
    bool prepared = false;
    std::function<void()> waiting;
    if (std::strcmp(mode, "in-process") != 0) {
        program.prepareAfterTheFirstFrame([&] {
            countInstructionsAs("letters-ahead");
            prepared = true;
            if (waiting)
                std::exchange(waiting, {})();
        });
    }

    if (std::strcmp(mode, "startup") == 0) {
        quitAfterFirstPaint(menu);
    } else if (std::strcmp(mode, "settled") == 0) {
        waiting = [] { QCoreApplication::exit(0); };
    } else if (std::strcmp(mode, "open-set") == 0) {
        afterFirstPaint(menu, [&] {
            // Made here rather than by the click, so that its first paint can be watched for:
            // showing a window may paint it at once.
            quitAfterFirstPaint(windows.exerciseWindow(secondSet));
            clickButton(menu, "Command1");
        });
    } else if (std::strcmp(mode, "all-sets") == 0) {
        afterFirstPaint(menu, [&] {
            openAndLeaveEverySet(windows);
            QCoreApplication::exit(0);
        });
    } else if (std::strcmp(mode, "count") == 0 && argc > 2) {
        countInstructionsOfTheSteps(
            menu, argv[2],
            [&](std::function<void()> go) {
                if (prepared)
                    go();
                else
                    waiting = std::move(go);
            },
            menu->findChild<QPushButton *>(QStringLiteral("Command1")),
            [&] { clickButton(windows.exerciseWindow(secondSet), "Command17"); });
    } else if (std::strcmp(mode, "in-process") == 0) {
        afterFirstPaint(menu, [&] {
            windows.hideMenu();
            measureInProcess();
            QCoreApplication::exit(0);
        });
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode);
        return 2;
    }
    return program.run();
}
