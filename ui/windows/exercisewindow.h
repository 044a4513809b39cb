// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exercisestate.h"
#include "fittedwindow.h"

#include <QFont>
#include <QString>

#include <array>
#include <utility>
#include <vector>

class Announcer;
class ClickableLabel;
class PushButton;
class QLabel;
class QScreen;
class WordPlayer;
struct ExerciseLayout;
struct WordSet;

// The window in which the pupil plays one word set: the words as tiles on the left, the
// translations as buttons on the right. It forwards every click to its exercise state and
// shows the outcome; it decides no rule itself.
class ExerciseWindow : public FittedWindow
{
    Q_OBJECT

public:
    // Made on the screen the pupil is looking at; a picked word is heard through the player.
    ExerciseWindow(const WordSet &set, const ExerciseLayout &layout, WordPlayer &player,
                   const QScreen *screen);

    const ExerciseState &state() const { return m_state; }

    // A caption that a window of the set shows as it first opens, with the font it is drawn in
    // at the designed size: what the letters of its first frame come from.
    struct Caption
    {
        QString text;
        QFont font;
        bool laidOut; // drawn by its control's LaidOutCaption, at whole pixels; else by Qt
    };
    static std::vector<Caption> captionsShownAtFirst(const WordSet &set);

signals:
    // The pupil wants to leave the set for the menu: by the return button or by closing the
    // window, which leaves the set as the return button does.
    void returnChosen();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Which set it is, and what to do first, said each time the window becomes active.
    void changeEvent(QEvent *event) override;

private:
    void addInstructions(const ExerciseLayout &layout);
    void addResultPanel(const ExerciseLayout &layout);
    void addTiles(const ExerciseLayout &layout);
    // The window's buttons, Command1 to Command17, each at its number less one.
    using Buttons = std::array<PushButton *, 17>;
    Buttons addButtons(const ExerciseLayout &layout);
    void orderFocus(const ExerciseLayout &layout, const Buttons &buttons);

    void tileClicked(int pairNumber);
    void translationClicked(int pairNumber);
    void resultClicked();

    WordPlayer &m_player;
    const WordSet &m_set;
    ExerciseState m_state;
    std::array<ClickableLabel *, PairCount> m_tiles {};
    std::array<PushButton *, PairCount> m_translations {};
    QLabel *m_resultPanel = nullptr;
    // Says what a step did, in the words a teacher reads aloud.
    Announcer *m_announcer = nullptr;
};
