// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the README's pictures on Qt's offscreen platform, or on the one QT_QPA_PLATFORM
// names: the menu, and the window of the second set in mid-game. Writes menu.png and
// exercise.png into the folder it is given.

#include "applicationsetup.h"
#include "windowtoolkit.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QWidget>

#include <cstdio>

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
    WindowToolkit toolkit;

    QWidget *menu = toolkit.obtainWindow(menuWindowName);
    WindowToolkit::showWindow(menu);
    bool saved = QTest::qWaitForWindowExposed(menu)
        && menu->grab().save(folder.filePath(QStringLiteral("menu.png")));

    click(menu, "Command1");
    QWidget *exercise = toolkit.obtainWindow("Form1");
    saved = QTest::qWaitForWindowExposed(exercise) && saved;
    // "love" matched with "любить", "they" with "они"; "mother" and "her" waiting in green.
    for (const char *control :
         {"Label3", "Command1", "Label9", "Command7", "Label5", "Label12", "Command4"})
        click(exercise, control);
    saved = exercise->grab().save(folder.filePath(QStringLiteral("exercise.png"))) && saved;
    return saved ? 0 : 1;
}
