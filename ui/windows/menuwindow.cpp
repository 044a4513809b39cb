// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuwindow.h"

#include "controlnames.h"
#include "designedfont.h"
#include "programtitle.h"
#include "pushbutton.h"
#include "windowtoolkit.h"
#include "wordsets.h"

#include <QCloseEvent>

#include <array>

namespace {

struct MenuButton
{
    int number; // Command<number>
    int setNumber; // the set it opens, whose menu entry is its caption; 0 for the finish button
    int left, top, width, height;
};

// In focus order: Command1 first, though it is the second button from the top.
constexpr std::array<MenuButton, 5> menuButtons = {{
    {1, 2, 840, 1320, 6255, 855},
    {2, 3, 840, 2400, 6255, 855},
    {3, 1, 840, 240, 6255, 855},
    {4, 4, 840, 3480, 6255, 855},
    {5, 0, 4800, 4440, 2295, 735},
}};

constexpr std::string_view windowName = "Form3";
constexpr std::string_view finishCaption = "Закончить тренировку";

constexpr int clientWidth = 8070, clientHeight = 5415;
constexpr FontSpec setButtonFont = {"Monotype Corsiva", 15.75, true, true};
constexpr BgrColour setButtonFace = 0x00C0E0FF; // pale orange

} // namespace

// Only the size: the system places the menu where it places any new window.
MenuWindow::MenuWindow(const QScreen *screen)
    : FittedWindow(QRect(0, 0, clientWidth, clientHeight), Place::System)
{
    setObjectName(fromUtf8(windowName));
    setWindowTitle(fromUtf8(programTitle));

    const QFont font = designedFont(setButtonFont);
    for (const MenuButton &entry : menuButtons) {
        const std::string_view caption =
            entry.setNumber == 0 ? finishCaption : wordSet(entry.setNumber).menuEntry;
        auto *button = new PushButton(fromUtf8(caption), this);
        button->setObjectName(QString::fromStdString(commandName(entry.number)));
        const QRect place(entry.left, entry.top, entry.width, entry.height);
        if (entry.setNumber == 0) {
            addControl(button, place);
            connect(button, &PushButton::clicked, this, &MenuWindow::finishChosen);
            continue;
        }
        addControl(button, place, font);
        button->setFaceColour(toQColor(setButtonFace));
        connect(button, &PushButton::clicked, this,
                [this, set = entry.setNumber] { emit setChosen(set); });
        // Created in focus order, the buttons need no explicit tab order; the first one
        // made still has to be given the focus.
        if (entry.number == 1)
            button->setFocus();
    }
    placeOn(screen);
}

// Closing the menu ends the program, as the finish button does.
void MenuWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit finishChosen();
}
