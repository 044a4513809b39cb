// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fittedwindow.h"

class QScreen;
class WindowToolkit;

// The first window the pupil sees: four buttons open the four word sets, a fifth ends the
// program.
class MenuWindow : public FittedWindow
{
    Q_OBJECT

public:
    MenuWindow(WindowToolkit &toolkit, const QScreen *screen);

protected:
    // Closing the menu ends the program, as the finish button does.
    void closeEvent(QCloseEvent *event) override;

private:
    void setButtonClicked(int setNumber);
    void finishClicked();

    WindowToolkit &m_toolkit;
};
