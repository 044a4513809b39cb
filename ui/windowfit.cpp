// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowfit.h"

#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// The frame that the window manager puts around a window is known only once a window has
// been shown; all of ours get the same one. Before the first, a generous guess: a tall title
// bar, thin borders.
QMargins windowFrame()
{
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->type() == Qt::Window
            && !(window->flags() & Qt::FramelessWindowHint))
            return window->frameMargins();
    }
    return {4, 32, 4, 4};
}

// Along one axis: the least distance that brings the span from `start` to `end` inside the
// area's, nothing where it is inside already.
int shiftInto(int start, int end, int areaStart, int areaEnd)
{
    if (start < areaStart)
        return areaStart - start;
    if (end > areaEnd)
        return std::max(areaEnd - end, areaStart - start);
    return 0;
}

} // namespace

WindowFit fitWindow(const QRect &twips)
{
    const QRect designed = twipsRect(twips.x(), twips.y(), twips.width(), twips.height(), 1);
    const QScreen *screen = QGuiApplication::screenAt(designed.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QMargins frame = windowFrame();
    const QSize room = area.size().shrunkBy(frame);

    qreal scale = std::min(
        {1.0, qreal(room.width()) / designed.width(), qreal(room.height()) / designed.height()});
    // Pixels are whole: shrink a little further where rounding makes the window a pixel
    // too large.
    QSize size = twipsSize(twips.width(), twips.height(), scale);
    while (scale > 0.1 && (size.width() > room.width() || size.height() > room.height())) {
        scale *= 0.999;
        size = twipsSize(twips.width(), twips.height(), scale);
    }

    const QRect outer = QRect(designed.topLeft(), size).marginsAdded(frame);
    const QPoint shift(shiftInto(outer.left(), outer.right(), area.left(), area.right()),
                       shiftInto(outer.top(), outer.bottom(), area.top(), area.bottom()));
    return {scale, QRect(designed.topLeft() + shift, size)};
}

QFont scaledFont(QFont font, qreal scale)
{
    if (scale != 1)
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}
