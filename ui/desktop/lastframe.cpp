// SPDX-License-Identifier: GPL-3.0-or-later
#include "lastframe.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

namespace {

// Ends an event loop at the window's next update request, which it takes for itself: the
// window is about to hide, and drawing it would only send one more frame.
class UpdateRequestCatcher : public QObject
{
public:
    explicit UpdateRequestCatcher(QEventLoop &loop)
        : m_loop(loop)
    {
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        m_loop.quit();
        return true;
    }

private:
    QEventLoop &m_loop;
};

// Returns at the window's next update request, or after 100 ms, Qt's own patience with a
// compositor that does not answer frames. No input is taken meanwhile.
void awaitUpdateRequest(QWindow *window)
{
    QEventLoop loop;
    UpdateRequestCatcher catcher(loop);
    window->installEventFilter(&catcher);
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, &loop, &QEventLoop::quit);
    patience.start(100);
    window->requestUpdate();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    window->removeEventFilter(&catcher);
}

} // namespace

// Qt's Wayland client delivers an update request when no frame callback is pending, or when
// a callback's answer comes, even one that a later frame has overtaken; the second request
// comes when the last frame is answered.
void waitForTheLastFrameToBeAnswered(QWindow *window)
{
    if (window == nullptr || !window->isExposed())
        return;
    awaitUpdateRequest(window);
    awaitUpdateRequest(window);
}
