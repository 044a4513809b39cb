// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibleplace.h"

#include "onwayland.h"

#include <QScreen>
#include <QWidget>

#include <cmath>

QRect placeOnScreen(const QWidget *widget)
{
    if (!widget->isVisible())
        return {};
    // Wayland tells a program nothing of where its windows are. Qt 6.4's AT-SPI bridge gives
    // a place in window coordinates by moving the left and top edges of the place on the
    // screen by the window's, which keeps the right and bottom edges: only with the window at
    // 0,0 does a control keep its size there. Qt keeps a window at its screen's top-left
    // corner, which is 0,0 only on an output at the layout's top-left corner.
    if (onWayland())
        return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    // Qt maps a place to the screen through the window's place in the screen's own pixels
    // and keeps the fraction; it scales about the screen's top-left corner, which stays where
    // it is in both units. Under X the platform draws one pixel to a pixel, so the window's
    // pixel ratio is Qt's own scale factor.
    const QPointF origin = widget->screen()->geometry().topLeft();
    const qreal ratio = widget->devicePixelRatioF();
    const QPointF topLeft = origin + (widget->mapToGlobal(QPointF(0, 0)) - origin) * ratio;
    const QPointF bottomRight =
        origin + (widget->mapToGlobal(QPointF(widget->width(), widget->height())) - origin) * ratio;
    const QPoint first(int(std::lround(topLeft.x())), int(std::lround(topLeft.y())));
    const QPoint end(int(std::lround(bottomRight.x())), int(std::lround(bottomRight.y())));
    return QRect(first, end - QPoint(1, 1));
}

// On Wayland Qt 6.4's bridge adds the window's place, as Qt keeps it, to a point given in
// window coordinates, and passes one given in screen coordinates as it is: a point beyond the
// window is taken back by that place. Later bridges add the window's own place, 0,0.
QPoint pointAmongPlaces(const QWidget *window, QPoint point)
{
    if (!onWayland() || placeOnScreen(window).contains(point))
        return point;
    return point - window->mapToGlobal(QPoint(0, 0));
}
