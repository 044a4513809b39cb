// SPDX-License-Identifier: GPL-3.0-or-later
#include "programicon.h"

#include "afterframe.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <array>

namespace {

// The theme's renditions, 16 to 128 pixels; at 16 and 32 pixels they are the icon file's
// 16-colour images, pixel for pixel, the ones Qt would take from it. The theme's 256 pixels
// are left to launchers and docks, which take the icon by the program's desktop entry: an X
// window is given every size at once, and Qt holds the largest twice while it makes the
// window's icon property.
#include "learn-english-128.xpm"
#include "learn-english-16.xpm"
#include "learn-english-32.xpm"
#include "learn-english-48.xpm"
#include "learn-english-64.xpm"

struct Rendition
{
    int size;
    const char *const *image;
};

const std::array<Rendition, 5> renditions = {{{16, learnEnglish16},
                                              {32, learnEnglish32},
                                              {48, learnEnglish48},
                                              {64, learnEnglish64},
                                              {128, learnEnglish128}}};

// Each image is made only when a size that it serves is asked for, and not kept: an X
// desktop asks for every size once, as soon as a window is given the icon, others for none.
// The images are compiled in as XPM: Qt reads those without an image reader, and so without
// its PNG decoder and without looking for image format plugins, which would take more
// memory than the images themselves.
class ProgramIconEngine : public QIconEngine
{
public:
    // `size` in device pixels, as the toolkit asks an engine.
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int wanted = std::max(size.width(), size.height());
        const Rendition *best = &renditions.back();
        for (const Rendition &rendition : renditions) {
            if (rendition.size >= wanted) {
                best = &rendition;
                break;
            }
        }
        QPixmap image = QPixmap::fromImage(QImage(best->image));
        if (best->size <= wanted)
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
        for (const Rendition &rendition : renditions)
            sizes.append({rendition.size, rendition.size});
        return sizes;
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(*this); }
};

// Watches every window's paints; the first one of a window that has no icon yet is followed,
// once that frame is on screen, by the icon.
class IconGiver : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (wantsTheIcon(widget) && !widget->property(iconComing).toBool()) {
            widget->setProperty(iconComing, true);
            afterTheFrameIsShown(widget, [this, widget] {
                widget->setProperty(iconComing, {});
                if (wantsTheIcon(widget))
                    widget->setWindowIcon(m_icon);
            });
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
    // Set on a window between its first paint and its icon, which comes once.
    static constexpr const char *iconComing = "learnEnglishIconComing";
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
