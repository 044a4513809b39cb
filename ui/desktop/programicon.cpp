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

// Each image is read only when a size that it serves is asked for: an X desktop asks for
// every size as soon as a window is made, others for none; reading them all at start-up
// would cost as much as a font.
class ProgramIconEngine : public QIconEngine
{
public:
    // `size` in device pixels, as the toolkit asks an engine.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        const int wanted = std::max(size.width(), size.height());
        if (wanted <= largestInTheIconFile) {
            if (m_iconFile.isNull())
                m_iconFile = QIcon(QStringLiteral(":/learn-english.ico"));
            return m_iconFile.pixmap(size, 1, mode, state);
        }
        Rendition *best = &m_renditions.back();
        for (Rendition &rendition : m_renditions) {
            if (rendition.size >= wanted) {
                best = &rendition;
                break;
            }
        }
        if (best->image.isNull())
            best->image = QPixmap(QStringLiteral(":/learn-english-%1.png").arg(best->size), "png");
        if (best->size <= wanted)
            return best->image;
        return best->image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes = {{16, 16}, {32, 32}};
        for (const Rendition &rendition : m_renditions)
            sizes.append({rendition.size, rendition.size});
        return sizes;
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }

private:
    struct Rendition
    {
        int size;
        QPixmap image; // read when first asked for
    };

    static constexpr int largestInTheIconFile = 32;
    QIcon m_iconFile; // its 16- and 32-pixel images
    std::array<Rendition, 4> m_renditions = {{{48, {}}, {64, {}}, {128, {}}, {256, {}}}};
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
