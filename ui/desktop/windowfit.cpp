// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowfit.h"

#include "onwayland.h"
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// On Wayland, Qt knows neither the desktop's panels nor, where the compositor draws the title
// bar, the frame. Until the compositor gives a window its size, the room is guessed on the
// small side: a panel as tall as a large one, a title bar as tall as a tall one.
constexpr int guessedPanel = 48;
constexpr QMargins guessedFrame = {4, 40, 4, 4};

// Before any window has been shown, the frame is guessed in the window manager's pixels: a
// title bar taller than openbox's 20 pixels and its 5-pixel bottom edge, thin borders.
constexpr QMargins guessedWindowManagerFrame = {4, 28, 4, 4};

// The window manager draws its frames at the desktop's scale; Qt's own scale factor, which it
// knows nothing of, makes our pixels larger than its pixels and so its frame fewer of ours.
qreal qtOwnScaleFactor()
{
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && factor > 0 ? factor : 1;
}

// The frame that the window manager puts around a window is known only once a window has
// been shown; all of ours get the same one. Before the first, a guess on the generous side,
// by no more than a few pixels, so that a window that has to be drawn smaller is drawn no
// smaller than it must; on Wayland, a taller one.
QMargins windowFrame()
{
    QMargins frame = guessedWindowManagerFrame / qtOwnScaleFactor();
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && window->type() == Qt::Window
            && !(window->flags() & Qt::FramelessWindowHint)) {
            frame = window->frameMargins();
            break;
        }
    }
    if (!onWayland())
        return frame;
    return {std::max(frame.left(), guessedFrame.left()), std::max(frame.top(), guessedFrame.top()),
            std::max(frame.right(), guessedFrame.right()),
            std::max(frame.bottom(), guessedFrame.bottom())};
}

QRect workArea(const QScreen *screen)
{
    if (!onWayland())
        return screen->availableGeometry();
    return screen->geometry().adjusted(0, 0, 0, -guessedPanel);
}

// Qt's largest widget size: whatever a screen reports, at an impossible scale among them,
// the fit works within it, and its sums of places and sizes stay far from overflowing.
constexpr qint64 largest = QWIDGETSIZE_MAX;

int bounded(qint64 value, qint64 low, qint64 high)
{
    return int(std::clamp(value, low, high));
}

// The rectangle from its corners, which QRect keeps as they are reported, brought within
// Qt's largest sizes; QRect's own width and height overflow on a rectangle across all of int.
QRect bounded(const QRect &r)
{
    const int left = bounded(r.left(), -largest, largest);
    const int top = bounded(r.top(), -largest, largest);
    return QRect(QPoint(left, top),
                 QPoint(bounded(r.right(), left - 1, left + largest),
                        bounded(r.bottom(), top - 1, top + largest)));
}

QMargins bounded(const QMargins &m)
{
    constexpr qint64 thickest = 1 << 12;
    return {bounded(m.left(), 0, thickest), bounded(m.top(), 0, thickest),
            bounded(m.right(), 0, thickest), bounded(m.bottom(), 0, thickest)};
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

// The window there, or moved the least distance that brings its frame inside the area.
QRect movedInside(const QRect &window, const QMargins &frame, const QRect &area)
{
    const QRect outer = window.marginsAdded(frame);
    const QPoint shift(shiftInto(outer.left(), outer.right(), area.left(), area.right()),
                       shiftInto(outer.top(), outer.bottom(), area.top(), area.bottom()));
    return window.translated(shift);
}

} // namespace

qreal scaleToFit(QSize twips, QSize room)
{
    const QSize designed = twipsSize(twips.width(), twips.height(), 1);
    if (designed.isEmpty())
        return 1;
    qreal scale = std::clamp(
        std::min(qreal(room.width()) / designed.width(), qreal(room.height()) / designed.height()),
        smallestWindowScale, 1.0);
    // Pixels are whole: shrink a little further where rounding makes the window a pixel
    // too large.
    QSize size = twipsSize(twips.width(), twips.height(), scale);
    while (scale > smallestWindowScale
           && (size.width() > room.width() || size.height() > room.height())) {
        scale *= 0.999;
        size = twipsSize(twips.width(), twips.height(), scale);
    }
    return scale;
}

WindowFit fitWindow(const QRect &twips, const QScreen *screen)
{
    return fitInto(twips, screen->geometry(), workArea(screen), windowFrame());
}

WindowFit fitInto(const QRect &twips, const QRect &screenGeometry, const QRect &workArea,
                  const QMargins &frame)
{
    const QRect area = bounded(workArea);
    const QMargins edges = bounded(frame);
    const qreal scale = scaleToFit(twips.size(), area.size().shrunkBy(edges));
    const QPoint designedPlace =
        bounded(screenGeometry).topLeft() + twipsRect(twips.x(), twips.y(), 0, 0, 1).topLeft();
    const QRect window(designedPlace, twipsSize(twips.width(), twips.height(), scale));
    return {scale, movedInside(window, edges, area)};
}

QFont scaledFont(QFont font, qreal scale)
{
    if (scale != 1)
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}
