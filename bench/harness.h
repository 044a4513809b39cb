// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the trainer's harness and the baseline share: waiting for paints, ending right after
// the first one, timing steps inside a running program, and marking where callgrind counts
// instructions from and to. Each in-process figure is printed as one line, "name
// median-nanoseconds", for the runner to read.

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

// Outside valgrind its requests cost a few instructions and do nothing; without its header
// the build still works, and the runner says that no counts came.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name) static_cast<void>(name)
#endif

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        m_count += event->type() == QEvent::Paint;
        return false;
    }

private:
    int m_count = 0;
};

// Processes events until the counted widget has been painted once more than `before` times.
inline void waitForPaint(const PaintCounter &counter, int before)
{
    QElapsedTimer deadline;
    deadline.start();
    while (counter.count() <= before) {
        QCoreApplication::processEvents();
        if (deadline.elapsed() > 10000) {
            std::fputs("a paint did not come within ten seconds\n", stderr);
            std::exit(1);
        }
    }
}

// Runs `then` in the event loop right after the widget's first paint has been done.
inline void afterFirstPaint(QWidget *widget, std::function<void()> then)
{
    class Once : public QObject
    {
    public:
        Once(QWidget *widget, std::function<void()> then)
            : QObject(widget)
            , m_then(std::move(then))
        {
            widget->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                watched->removeEventFilter(this);
                QTimer::singleShot(0, this, m_then);
            }
            return false;
        }

    private:
        std::function<void()> m_then;
    };
    new Once(widget, std::move(then));
}

// Ends the event loop as the trainer's finish button does: exit() asks no window whether it
// may close, where quit() would.
inline void quitAfterFirstPaint(QWidget *widget)
{
    afterFirstPaint(widget, [] { QCoreApplication::exit(0); });
}

// Times `step` `rounds` times, with `reset` (untimed) before each, and prints the median.
inline void measure(const char *name, int rounds, const std::function<void()> &reset,
                    const std::function<void()> &step)
{
    std::vector<qint64> samples;
    for (int i = 0; i < rounds; ++i) {
        reset();
        QElapsedTimer timer;
        timer.start();
        step();
        samples.push_back(timer.nsecsElapsed());
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    std::printf("%s %lld\n", name, static_cast<long long>(samples[samples.size() / 2]));
}

// The left button pressed, or released, over the middle of a control, sent to its window as
// the window system's event would be, so that the window finds the control there and Qt
// does all a pupil's click does: a button is drawn pressed at the press, and raised again at
// the release before it acts. Not through Qt Test, whose library the trainer does not load:
// its loading would count in every figure here.
inline void sendButtonEvent(QWidget *control, QEvent::Type type)
{
    QWindow *window = control->window()->windowHandle();
    const QPointF place = control->mapTo(control->window(), control->rect().center());
    const QPointF global = window->mapToGlobal(place);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, place, place, global, Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

inline void pressOn(QWidget *control)
{
    sendButtonEvent(control, QEvent::MouseButtonPress);
}

inline void releaseOn(QWidget *control)
{
    sendButtonEvent(control, QEvent::MouseButtonRelease);
}

// Under callgrind, instructions are counted from here on.
inline void startCountingInstructions()
{
    CALLGRIND_ZERO_STATS;
}

// Under callgrind, the instructions counted so far (since the start of the program, or since
// startCountingInstructions()) are written out under `name`, for the runner to read.
inline void countInstructionsAs(const char *name)
{
    CALLGRIND_DUMP_STATS_AT(name);
}

// Runs `then` right after the next frame of a top-level widget that `which` picks has been
// drawn and handed to the window system. A widget window draws its frame while it handles
// its window's expose event (the whole window, synchronously), so the watcher handles that
// event itself and acts as soon as it is done, before anything the frame posted for later.
// An expose that draws nothing (a window that is hidden again) is let through.
inline void afterNextFrame(std::function<bool(const QWidget *)> which, std::function<void()> then)
{
    class Watcher : public QObject
    {
    public:
        Watcher(std::function<bool(const QWidget *)> which, std::function<void()> then)
            : m_which(std::move(which))
            , m_then(std::move(then))
        {
            qApp->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() != QEvent::Expose || !watched->isWindowType())
                return false;
            QWidget *widget = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (top->windowHandle() == watched && m_which(top))
                    widget = top;
            }
            if (!widget)
                return false;
            const PaintCounter paints(widget);
            watched->event(event);
            if (paints.count() == 0)
                return true;
            qApp->removeEventFilter(this);
            m_then();
            deleteLater();
            return true;
        }

    private:
        std::function<bool(const QWidget *)> m_which;
        std::function<void()> m_then;
    };
    new Watcher(std::move(which), std::move(then));
}

// The three steps that callgrind counts, with the same names for the trainer and the floor:
// from exec to the menu's first frame, from the click on a set's button to the first frame
// of the window it opens, and from the same click once the window has been shown and hidden
// again to its next frame. A click is counted from its release, as the pupil waits from
// there: the press comes a turn of the event loop before. `setButton` is the menu's button
// that opens the set; `back` hides the set's window and shows the menu again, the way the
// program's own button does. `whenReady` runs what it is given once the program would answer
// a click at once, as it has by the time a pupil clicks.
inline void countInstructionsOfTheSteps(QWidget *menu, const char *upTo,
                                        std::function<void(std::function<void()>)> whenReady,
                                        QWidget *setButton, std::function<void()> back)
{
    const auto notMenu = [menu](const QWidget *window) { return window != menu; };
    const auto isMenu = [menu](const QWidget *window) { return window == menu; };
    const auto quit = [] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); };
    const bool again = std::strcmp(upTo, "showing-again") == 0;
    const auto openSet = [setButton] {
        pressOn(setButton);
        QTimer::singleShot(0, qApp, [setButton] {
            startCountingInstructions();
            releaseOn(setButton);
        });
    };
    afterNextFrame(isMenu, [=] {
        countInstructionsAs("menu-first-frame");
        if (std::strcmp(upTo, "menu-first-frame") == 0)
            return quit();
        afterNextFrame(notMenu, [=] {
            countInstructionsAs("set-first-frame");
            if (!again)
                return quit();
            afterNextFrame(isMenu, [=] {
                afterNextFrame(notMenu, [=] {
                    countInstructionsAs("showing-again");
                    quit();
                });
                QTimer::singleShot(0, qApp, openSet);
            });
            QTimer::singleShot(0, qApp, back);
        });
        whenReady([=] { QTimer::singleShot(0, qApp, openSet); });
    });
}
