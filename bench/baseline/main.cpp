// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's floor, for the trainer's figures to be measured against:
//   menu        (A) a bare window of the menu's size with one push button; ends after its
//               first paint
//   open-plain  A, then (C) a plain window of an exercise window's size with 17 labels and
//               17 push buttons in the same fonts, nothing wired; ends after C's first paint
//   in-process  times making and showing C, showing a hidden C again, and a bare label's
//               change of background with its repaint
//   stay        A, whose button opens C (made the first time) and hides A, as a set button
//               does, and C's last button shows A again and hides C, as an exercise
//               window's return button does; runs until it is killed, for
//               bench-first-frame to watch from outside
//   count STEP  A and C as for stay; ends after STEP
//               (menu-first-frame, set-first-frame or showing-again), with its instructions
//               marked for callgrind
// It uses nothing of the trainer's own code.

#include "harness.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <cstring>
#include <memory>

namespace {

constexpr int rounds = 30;

std::unique_ptr<QWidget> makeMenuSized()
{
    auto window = std::make_unique<QWidget>();
    window->resize(538, 361);
    auto *button = new QPushButton(QStringLiteral("Закончить тренировку"), window.get());
    button->setGeometry(320, 296, 153, 49);
    return window;
}

std::unique_ptr<QWidget> makePlain()
{
    auto window = std::make_unique<QWidget>();
    window->resize(646, 690);
    QFont tileFont(QStringLiteral("Liberation Serif"));
    tileFont.setPointSizeF(14.25);
    QFont buttonFont(QStringLiteral("Liberation Serif"));
    buttonFont.setPointSizeF(12);
    buttonFont.setBold(true);
    for (int i = 0; i < 17; ++i) {
        auto *label = new QLabel(QStringLiteral("слово %1").arg(i), window.get());
        label->setGeometry(16, 8 + 40 * i, 257, 33);
        label->setFont(tileFont);
        auto *button = new QPushButton(QStringLiteral("перевод %1").arg(i), window.get());
        button->setGeometry(312, 8 + 40 * i, 313, 33);
        button->setFont(buttonFont);
    }
    return window;
}

void showAndWait(QWidget *window)
{
    const PaintCounter paints(window);
    window->show();
    waitForPaint(paints, 0);
}

void measureInProcess(QWidget *menu)
{
    std::unique_ptr<QWidget> plain;
    const auto showMenu = [&] {
        plain.reset();
        if (!menu->isVisible())
            showAndWait(menu);
    };
    const auto openPlain = [&] {
        if (!plain)
            plain = makePlain();
        const PaintCounter paints(plain.get());
        plain->show();
        menu->hide();
        waitForPaint(paints, 0);
    };
    measure("first-opening", rounds, showMenu, openPlain);

    const auto backToMenu = [&] {
        plain->hide();
        showAndWait(menu);
    };
    measure("showing-again", rounds, backToMenu, openPlain);

    auto *label = plain->findChild<QLabel *>();
    label->setAutoFillBackground(true);
    bool green = false;
    measure(
        "tile-click", rounds, [] {},
        [&] {
            green = !green;
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, green ? Qt::green : Qt::white);
            const PaintCounter paints(label);
            label->setPalette(palette);
            waitForPaint(paints, 0);
        });
}

} // namespace

int main(int argc, char *argv[])
{
    const char *mode = argc > 1 ? argv[1] : "menu";
    int argumentCount = 1;
    QApplication application(argumentCount, argv);
    std::unique_ptr<QWidget> menu = makeMenuSized();
    std::unique_ptr<QWidget> plain;

    if (std::strcmp(mode, "menu") == 0) {
        quitAfterFirstPaint(menu.get());
    } else if (std::strcmp(mode, "open-plain") == 0) {
        afterFirstPaint(menu.get(), [&] {
            plain = makePlain();
            quitAfterFirstPaint(plain.get());
            plain->show();
            menu->hide();
        });
    } else if (std::strcmp(mode, "stay") == 0 || std::strcmp(mode, "count") == 0) {
        auto *button = menu->findChild<QPushButton *>();
        QObject::connect(button, &QPushButton::clicked, [&] {
            if (!plain) {
                plain = makePlain();
                // Its last button leads back, as an exercise window's last one does.
                QObject::connect(plain->findChildren<QPushButton *>().last(), &QPushButton::clicked,
                                 [&] {
                                     menu->show();
                                     plain->hide();
                                 });
            }
            plain->show();
            menu->hide();
        });
        if (argc > 2 && std::strcmp(mode, "count") == 0) {
            countInstructionsOfTheSteps(
                menu.get(), argv[2], [](const std::function<void()> &go) { go(); }, button,
                [&] { plain->findChildren<QPushButton *>().last()->click(); });
        }
    } else if (std::strcmp(mode, "in-process") == 0) {
        afterFirstPaint(menu.get(), [&] {
            measureInProcess(menu.get());
            QCoreApplication::exit(0);
        });
    } else {
        std::fprintf(stderr, "unknown mode %s\n", mode);
        return 2;
    }
    menu->show();
    return application.exec();
}
