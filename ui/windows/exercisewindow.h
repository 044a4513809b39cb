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
class WindowToolkit;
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
    ExerciseWindow(const WordSet &set, const ExerciseLayout &layout, WindowToolkit &toolkit,
                   WordPlayer &player, const QScreen *screen);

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

protected:
    // The close box leaves the set as the return button does, so that the menu comes back.
    void closeEvent(QCloseEvent *event) override;
    // Which set it is, and what to do first, said each time the window becomes active.
    void changeEvent(QEvent *event) override;

private:
    void addInstructions(const ExerciseLayout &layout);
    void addResultPanel(const ExerciseLayout &layout);
    void addTiles(const ExerciseLayout &layout);
    std::array<PushButton *, 17> addButtons(const ExerciseLayout &layout);
    void orderFocus(const ExerciseLayout &layout, const std::array<PushButton *, 17> &buttons);

    void tileClicked(int pairNumber);
    void translationClicked(int pairNumber);
    void resultClicked();
    void returnClicked();

    WindowToolkit &m_toolkit;
    WordPlayer &m_player;
    const WordSet &m_set;
    ExerciseState m_state;
    std::array<ClickableLabel *, PairCount> m_tiles {};
    std::array<PushButton *, PairCount> m_translations {};
    QLabel *m_resultPanel = nullptr;
    // Says what a step did, in the words a teacher reads aloud.
    Announcer *m_announcer = nullptr;
};
