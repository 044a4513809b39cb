// SPDX-License-Identifier: GPL-3.0-or-later
#include "afterframe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

// One frame at sixty frames a second.
constexpr int frameTime = 16;

// Waits for a window's first paint, then hands the work on and goes.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(QWidget *window, std::function<void()> work)
        : QObject(window)
        , m_window(window)
        , m_work(std::move(work))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            m_window->removeEventFilter(this);
            afterTheFrameIsShown(m_window, std::move(m_work));
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_work;
};

} // namespace

void afterTheFrameIsShown(QObject *context, std::function<void()> work)
{
    QTimer::singleShot(frameTime, context, std::move(work));
}

void afterTheFirstFrame(QWidget *window, std::function<void()> work)
{
    new FirstPaintWatch(window, std::move(work));
}
