// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A control that nobody sees and a screen reader hears: each announcement shows it anew with
// its text, which a screen reader speaks as a notification. It takes one pixel in its
// window's corner and paints none, takes no click and no focus, and hides with its window,
// so that showing the window again says nothing.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *window);

    const QString &text() const { return m_text; }
    // Hidden first, so that a text said twice in a row is heard twice.
    void announce(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_text;
};

// Hands a screen reader a message to say, in its own words, once the events at hand are
// handled, where Qt can (6.8 and later); does nothing with an older Qt. Orca 48 says no window's
// description as the window becomes active, so a window has it said this way; Orca 43, which says
// the description itself, takes no such message.
void sayAsMessage(QWidget *source, const QString &text);
