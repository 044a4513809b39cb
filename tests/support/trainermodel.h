// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A reference model of what the pupil can observe of the trainer, written from the design
// without the program's code: which window is shown; for every set opened so far, the
// highlighted and matched pairs, the attempt counters, the result panel and its text; and
// which button of each window holds the focus. Input is described by place, as the pupil
// gives it, and the model works out which control is there.

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <map>

class TrainerModel
{
public:
    struct Set
    {
        std::array<bool, 15> highlighted {};
        std::array<bool, 15> matched {};
        std::array<std::uint64_t, 15> attempts {};
        bool panelShown = false;
        QString panelText;
        int focus = 0; // button number, 1 to 17
    };

    QString shown = QStringLiteral("Form3");
    int menuFocus = 1; // Command1 to Command5
    std::map<QString, Set> sets; // by window name, from the set's first opening on

    // The control at a place of the shown window: "Command<n>", "Label<n>", or empty for
    // the background.
    QString controlAt(QPoint place) const;

    // A press of the left button at a place: a button there takes the focus.
    void press(QPoint place);
    // A click on a control of the shown window (press and release over it).
    void click(const QString &control);
    // Tab, Space, Return, Enter, or any other key, to the shown window's focus.
    void key(int key);
    // The close box of the shown exercise window.
    void closeExercise();

    bool complete(const Set &set) const;

private:
    Set &shownSet() { return sets.at(shown); }
    void leaveIfHidden(Set &set);
    void openSet(int set);
};
