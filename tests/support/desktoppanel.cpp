// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktoppanel.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <cmath>

// Builds a frameless window across the bottom edge of the screen and marks it as a dock through
// xprop. The properties are set between winId(), which creates the native window, and show(), so
// the window manager finds them when the panel appears.
std::unique_ptr<QWidget> panelAtTheBottom(int devicePixels)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect whole = screen->geometry();
    const int native = int(whole.width() * screen->devicePixelRatio());
    auto panel = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    // Widgets are measured in logical pixels: 40 device pixels at a ratio of 1.5 are 26.7, rounded
    // up to 27.
    const int height = int(std::ceil(devicePixels / screen->devicePixelRatio()));
    panel->setGeometry(whole.left(), whole.bottom() + 1 - height, whole.width(), height);
    QPalette dark = panel->palette();
    dark.setColor(QPalette::Window, QColor(48, 48, 48));
    panel->setPalette(dark);
    panel->setAutoFillBackground(true);
    const QString id = QString::number(panel->winId());
    // The fourth value reserves the bottom edge; the last two give its extent, from 0 to the last
    // device pixel across.
    const QString strut =
        QStringLiteral("0,0,0,%1,0,0,0,0,0,0,0,%2").arg(devicePixels).arg(native - 1);
    const bool set = QProcess::execute("xprop",
                                       {"-id", id, "-f", "_NET_WM_WINDOW_TYPE", "32a", "-set",
                                        "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK"})
            == 0
        && QProcess::execute("xprop",
                             {"-id", id, "-f", "_NET_WM_STRUT_PARTIAL", "32c", "-set",
                              "_NET_WM_STRUT_PARTIAL", strut})
            == 0;
    if (!set)
        return nullptr;
    panel->show();
    for (int i = 0; i < 100 && screen->availableGeometry().height() == whole.height(); ++i)
        QTest::qWait(20);
    return panel;
}
