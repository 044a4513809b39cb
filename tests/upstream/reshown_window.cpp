// SPDX-License-Identifier: GPL-3.0-or-later
// Qt alone: a window hidden and shown again is to become active, as it did the first time.
// Qt 6.11's Wayland client keeps the hidden window's surface, and keeps the window on its list
// of active windows as well; on a seat without a keyboard, where Qt follows the compositor's
// activations alone, the new activation is taken for one it knows already, and the window
// stays inactive. Exit status 1 where it does.
//
//   tools/wayland-desktop.sh build/bin/upstream_reshown_window
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget first, second;
    const auto becomesActive = [](QWidget &window) {
        window.show();
        window.activateWindow();
        return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
    };
    const bool once = becomesActive(first);
    first.hide();
    const bool other = becomesActive(second);
    second.hide();
    const bool again = becomesActive(first);
    std::printf("active: the first window %d, the second %d, the first again %d\n", once, other,
                again);
    return again ? 0 : 1;
}
