// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the README's pictures on Qt's offscreen platform, or on the one QT_QPA_PLATFORM
// names: the menu, and the window of the second set in mid-game. Writes menu.png and
// exercise.png into the folder it is given. On an X desktop it also puts a panel along the
// bottom of the screen, as a laptop's desktop has, and saves the whole screen with the
// fourth set open as small-screen.png:
//
//   X_DESKTOP_SCREEN=1366x768 tools/x-desktop.sh build/bin/screenshots doc

#include "applicationsetup.h"
#include "desktoppanel.h"
#include "exercisewindow.h"
#include "menuwindow.h"
#include "windowswitcher.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

// A click as a pupil makes it: at the control's place in its window.
void click(QWidget *window, const char *control)
{
    const auto *widget = window->findChild<QWidget *>(QString::fromLatin1(control));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->geometry().center());
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    setUpApplication();
    const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
    // A 44-pixel panel, as on the laptop of the README's picture.
    const std::unique_ptr<QWidget> panel = onX ? panelAtTheBottom(44) : nullptr;
    WindowSwitcher windows;

    MenuWindow *menu = windows.menu();
    windows.showMenu();
    bool saved = QTest::qWaitForWindowExposed(menu)
        && menu->grab().save(folder.filePath(QStringLiteral("menu.png")));

    click(menu, "Command1");
    QWidget *exercise = windows.exerciseWindow(2); // "Form1"
    saved = QTest::qWaitForWindowExposed(exercise) && saved;
    // "love" matched with "любить", "they" with "они"; "mother" and "her" waiting in green.
    for (const char *control :
         {"Label3", "Command1", "Label9", "Command7", "Label5", "Label12", "Command4"})
        click(exercise, control);
    saved = exercise->grab().save(folder.filePath(QStringLiteral("exercise.png"))) && saved;

    if (onX) {
        click(exercise, "Command17");
        saved = QTest::qWaitForWindowActive(menu) && saved;
        click(menu, "Command4");
        QWidget *set4 = windows.exerciseWindow(4); // "Form5"
        saved = QTest::qWaitForWindowActive(set4) && saved;
        QTest::qWait(200); // for the window manager to draw the frame
        saved = QGuiApplication::primaryScreen()->grabWindow(0).save(
                    folder.filePath(QStringLiteral("small-screen.png")))
            && saved;
    }
    return saved ? 0 : 1;
}
