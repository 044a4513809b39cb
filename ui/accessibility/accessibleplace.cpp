// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibleplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

QRect placeOnScreen(const QWidget *widget)
{
    if (!widget->isVisible())
        return {};
    // Wayland tells a program nothing of where its windows are: Qt keeps each window at its
    // screen's top-left corner, so that a place it maps to the screen is the place in the
    // window, in the window's logical pixels, whatever the output's scale; its AT-SPI bridge
    // gives window coordinates, and finds a control at a point, from that place, as it does
    // for its own interfaces.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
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
