// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the trainer's harness and the baseline share: waiting for paints, ending right after
// the first one, and timing steps inside a running program. Each in-process figure is
// printed as one line, "name median-nanoseconds", for the runner to read.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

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
