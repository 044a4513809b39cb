// SPDX-License-Identifier: GPL-3.0-or-later
#include "fittedwindow.h"

#include "designedfont.h"
#include "onwayland.h"
#include "twips.h"
#include "windowfit.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QLabel>
#include <QResizeEvent>
#include <QWindow>

namespace {

QSize sizeAt(const QRect &twips, qreal scale)
{
    return twipsSize(twips.width(), twips.height(), scale);
}

} // namespace

FittedWindow::FittedWindow(const QRect &clientArea, Place place)
    : m_clientArea(clientArea)
    , m_place(place)
    , m_windowFont(font())
{
}

void FittedWindow::addControl(QWidget *control, const QRect &twips,
                              const std::optional<QFont> &font)
{
    m_controls.push_back({control, twips, font});
}

void FittedWindow::placeOn(const QScreen *screen)
{
    const WindowFit fit = fitWindow(m_clientArea, screen);
    layOut(fit.scale);
    // The system places a window of its own the first time it shows.
    if (m_place == Place::System && !windowHandle()) {
        resize(fit.geometry.size());
        return;
    }
    setGeometry(fit.geometry);
    m_placedAt = fit.geometry.topLeft();
}

void FittedWindow::prepareToShowOn(const QScreen *screen)
{
    if (onWayland())
        return;
    if (!QGuiApplication::screenAt(geometry().center())
        || (m_placedAt == geometry().topLeft() && this->screen() != screen))
        placeOn(screen);
}

// A window without a place of its own would be placed anew by the window manager. Given its
// frame's place while hidden, through its QWindow: QWidget::move() to where the window
// stands would change nothing, and a hidden window has no frame to take off a place.
void FittedWindow::hideInPlace()
{
    const QPoint place = pos();
    hide();
    if (m_place == Place::System && !onWayland())
        windowHandle()->setFramePosition(place);
}

// Qt keeps the image of a hidden window, as large as its frame, and draws it whole when the
// window is shown again; given a pixel's size, the image takes the window's size again at
// its next frame. Keeping it spares the window system that new image when the window comes
// back.
void FittedWindow::releaseImage()
{
    if (QBackingStore *store = backingStore(); store && !isVisible())
        store->resize(QSize(1, 1));
}

void FittedWindow::layOut(qreal scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    setFont(scaledFont(m_windowFont, scale));
    // Controls of one font come one after another: each font is scaled once.
    QFont designed, scaled;
    for (const Control &control : m_controls) {
        const QRect &box = control.twips;
        control.widget->setGeometry(twipsRect(box.x(), box.y(), box.width(), box.height(), scale));
        if (!control.font)
            continue;
        if (!(*control.font == designed)) {
            designed = *control.font;
            scaled = scaledFont(designed, scale);
        }
        control.widget->setFont(scaled);
    }
    if (designedFontMissing())
        fitCaptions();
}

// The labels' captions, each drawn smaller until it fits its box; from the font of the
// control or of the window at this scale, so that a caption shrunk at one scale is fitted
// anew at another.
void FittedWindow::fitCaptions()
{
    for (const Control &control : m_controls) {
        auto *label = qobject_cast<QLabel *>(control.widget);
        if (!label)
            continue;
        if (!control.font)
            label->setFont(QFont());
        QFont font = label->font();
        const QRect room = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const auto fits = [&] {
            return room.contains(QFontMetrics(font).boundingRect(room, flags, label->text()));
        };
        for (int step = 0; step < 20 && !fits(); ++step)
            font.setPointSizeF(font.pointSizeF() * 0.95);
        if (!(font == label->font()))
            label->setFont(font);
    }
}

// A Wayland compositor may give the window a size of its own: a tile, a maximised or a
// constrained window, or the pupil's resize. Where the window does not fit, it is drawn
// smaller to fit; where there is more room, it grows back to its designed size, no further.
void FittedWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!onWayland() || m_scale == 0 || event->size() == sizeAt(m_clientArea, m_scale))
        return;
    const qreal scale = scaleToFit(m_clientArea.size(), event->size());
    if (sizeAt(m_clientArea, scale) != sizeAt(m_clientArea, m_scale))
        layOut(scale);
}
