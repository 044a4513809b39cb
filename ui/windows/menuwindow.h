// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fittedwindow.h"

class QScreen;

// The first window the pupil sees: four buttons open the four word sets, a fifth ends the
// program.
class MenuWindow : public FittedWindow
{
    Q_OBJECT

public:
    explicit MenuWindow(const QScreen *screen);

signals:
    // The pupil chose a word set, 1..4.
    void setChosen(int setNumber);
    // The pupil has finished: by the finish button or by closing the menu.
    void finishChosen();

protected:
    void closeEvent(QCloseEvent *event) override;
};
