// SPDX-License-Identifier: GPL-3.0-or-later
#include "programicon.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <array>

namespace {

// Each image is decoded only when a size that it serves is asked for, and not kept: an X
// desktop asks for every size once, as soon as a window is given the icon, others for none.
// The 16- and 32-pixel images are those of the icon file (its 16-colour ones, the ones Qt
// would take from it), read from the theme's renditions, so that no image format plugin is
// loaded for the icon file.
class ProgramIconEngine : public QIconEngine
{
public:
    // `size` in device pixels, as the toolkit asks an engine.
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int wanted = std::max(size.width(), size.height());
        int best = renditionSizes.back();
        for (const int rendition : renditionSizes) {
            if (rendition >= wanted) {
                best = rendition;
                break;
            }
        }
        const QPixmap image(QStringLiteral(":/learn-english-%1.png").arg(best), "png");
        if (best <= wanted)
            return image;
        return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int rendition : renditionSizes)
            sizes.append({rendition, rendition});
        return sizes;
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

private:
    static constexpr std::array<int, 6> renditionSizes = {16, 32, 48, 64, 128, 256};
};

// Watches every window's paints; the first one of a window that has no icon yet is followed,
// once that paint is on screen, by the icon.
class IconGiver : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && wantsTheIcon(widget)) {
            // The window's paint is sent on to the screen when this event is done; the
            // icon comes with the next turn of the event loop.
            QCoreApplication::postEvent(widget, new QEvent(giveTheIcon));
        } else if (event->type() == giveTheIcon) {
            if (wantsTheIcon(widget))
                widget->setWindowIcon(m_icon);
            return true;
        }
        return false;
    }

private:
    bool wantsTheIcon(const QWidget *widget) const
    {
        const Qt::WindowType type = widget->windowType();
        return (type == Qt::Window || type == Qt::Dialog)
            && widget->windowIcon().cacheKey() != m_icon.cacheKey();
    }

    const QIcon m_icon = programIcon();
    const QEvent::Type giveTheIcon = QEvent::Type(QEvent::registerEventType());
};

} // namespace

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}

void giveWindowsTheProgramIconAfterTheirFirstFrame()
{
    qApp->installEventFilter(new IconGiver(qApp));
}
