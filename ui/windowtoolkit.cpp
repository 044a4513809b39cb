// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowtoolkit.h"

#include "doubleclickguard.h"
#include "exerciselayout.h"
#include "exercisewindow.h"
#include "menuwindow.h"
#include "wordsets.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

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
// compositor that does not answer frames.
void awaitUpdateRequest(QWindow *window)
{
    QEventLoop loop;
    UpdateRequestCatcher catcher(loop);
    window->installEventFilter(&catcher);
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    window->requestUpdate();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    window->removeEventFilter(&catcher);
}

// Returns once the compositor has answered the last frame of a window that draws no more.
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

} // namespace

WindowToolkit::WindowToolkit() = default;
WindowToolkit::~WindowToolkit() = default;

QWidget *WindowToolkit::obtainWindow(std::string_view name)
{
    auto found = m_windows.find(name);
    if (found == m_windows.end())
        found = m_windows.emplace(std::string(name), createWindow(name)).first;
    return found->second.get();
}

std::unique_ptr<QWidget> WindowToolkit::createWindow(std::string_view name)
{
    if (name == menuWindowName)
        return std::make_unique<MenuWindow>(*this);
    for (int set = 1; set <= SetCount; ++set) {
        if (wordSet(set).window == name)
            return std::make_unique<ExerciseWindow>(wordSet(set), exerciseLayout(set), *this);
    }
    std::fprintf(stderr, "learn-english: there is no window named %.*s\n", int(name.size()),
                 name.data());
    std::abort();
}

void WindowToolkit::showWindow(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    DoubleClickGuard::windowShown(window);
}

void WindowToolkit::hideWindow(QWidget *window)
{
    // Qt 6.4's Wayland client frees a hiding window's pending frame callback on this thread
    // while its event thread may be freeing the same callback as the compositor's answer
    // comes, and the program aborts. So on Wayland the window draws no more, and hides once
    // the compositor has answered its last frame.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window->hide();
        return;
    }
    window->setUpdatesEnabled(false);
    waitForTheLastFrameToBeAnswered(window->windowHandle());
    window->hide();
    window->setUpdatesEnabled(true);
}

void WindowToolkit::endProgram()
{
    QCoreApplication::exit(0);
}

bool WindowToolkit::labelVisible(const QLabel *label)
{
    return label->isVisibleTo(label->window());
}

void WindowToolkit::setLabelVisible(QLabel *label, bool visible)
{
    label->setVisible(visible);
}

BgrColour WindowToolkit::labelBackground(const QLabel *label)
{
    return toBgrColour(label->palette().color(label->backgroundRole()));
}

void WindowToolkit::setLabelBackground(QLabel *label, BgrColour colour)
{
    // Through the palette, not a style sheet: a style sheet makes every click several
    // times slower.
    QPalette palette = label->palette();
    palette.setColor(label->backgroundRole(), toQColor(colour));
    label->setPalette(palette);
}

void WindowToolkit::setLabelCaption(QLabel *label, std::string_view text)
{
    label->setText(fromUtf8(text));
}

void WindowToolkit::setButtonVisible(QPushButton *button, bool visible)
{
    button->setVisible(visible);
}
