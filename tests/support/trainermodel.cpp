// SPDX-License-Identifier: GPL-3.0-or-later
#include "trainermodel.h"

#include "design.h"

#include <algorithm>
#include <numeric>

namespace {

// Plays the trainer by hand-written rules, so that a test can set its state beside the real
// windows. The name in shown leads everything: with a window design behind it input goes to that
// set's record, without one to the five menu buttons. A mouse click is controlAt to find the
// control, press for the focus, then click for the effect; key reaches the same click through the
// focused button. Records stay in the map when a window is left, so a set opened again continues
// where it stood.
QString buttonName(int number)
{
    return QStringLiteral("Command%1").arg(number);
}

// Labels and the empty name of the background give 0, which is no button; "Command12" gives 12.
int buttonNumber(const QString &control)
{
    return control.startsWith(QLatin1String("Command")) ? control.mid(7).toInt() : 0;
}

// Right choices count as attempts too, so 15 is the least a finished set can have: one for each
// pair.
QString resultText(std::uint64_t total)
{
    return total == 15 ? praise() : attemptsMessage(total);
}

} // namespace

bool TrainerModel::complete(const Set &set) const
{
    return std::all_of(set.matched.begin(), set.matched.end(), [](bool m) { return m; });
}

QString TrainerModel::controlAt(QPoint place) const
{
    const WindowDesign *design = designOfWindow(shown);
    if (!design) {
        for (int n = 1; n <= 5; ++n) {
            if (menuButtonPlace(n).contains(place))
                return buttonName(n);
        }
        return {};
    }
    const Set &set = sets.at(shown);
    // Buttons lie above labels, tiles above the instructions.
    for (int n = 1; n <= 17; ++n) {
        // The test for n > 15 comes first, because matched has no entry for buttons 16 and 17,
        // which never hide. A hidden button is passed over, so what lies beneath it is found.
        const bool shownButton = n > 15 || !set.matched[n - 1];
        if (shownButton && buttonPlace(*design, n).contains(place))
            return buttonName(n);
    }
    for (int k = 1; k <= 15; ++k) {
        if (!set.matched[k - 1] && tilePlace(*design, k).contains(place))
            return QStringLiteral("Label%1").arg(k + 2);
    }
    if (set.panelShown && panelPlace(*design).contains(place))
        return QStringLiteral("Label18");
    if (inPixels(design->label1).contains(place))
        return QStringLiteral("Label1");
    if (inPixels(design->label2).contains(place))
        return QStringLiteral("Label2");
    return {};
}

void TrainerModel::press(QPoint place)
{
    const int button = buttonNumber(controlAt(place));
    if (button == 0)
        return;
    if (designOfWindow(shown))
        shownSet().focus = button;
    else
        menuFocus = button;
}

void TrainerModel::openSet(int set)
{
    const WindowDesign &design = designOfSet(set);
    const QString window = QLatin1String(design.window);
    // Only the first opening sets the focus; later ones must keep the record as it was left.
    if (!sets.count(window))
        sets[window].focus = design.focusOrder.front();
    shown = window;
}

// A hidden button gives the focus to the next shown button of the window's order.
void TrainerModel::leaveIfHidden(Set &set)
{
    const std::vector<int> &order = designOfWindow(shown)->focusOrder;
    auto at = std::find(order.begin(), order.end(), set.focus);
    // Ends at 16 or 17 at the latest, which the order has to contain, as it has to contain the
    // present focus.
    while (set.focus <= 15 && set.matched[set.focus - 1]) {
        if (++at == order.end())
            at = order.begin();
        set.focus = *at;
    }
}

void TrainerModel::click(const QString &control)
{
    const int button = buttonNumber(control);
    if (!designOfWindow(shown)) {
        if (button >= 1 && button <= 4)
            openSet(setOfMenuButton(button));
        return;
    }
    Set &set = shownSet();
    if (control.startsWith(QLatin1String("Label"))) {
        // Label3 is pair 1 and Label17 pair 15; Label1, Label2 and Label18 fall outside the range
        // and do nothing.
        const int pair = control.mid(5).toInt() - 2;
        if (pair >= 1 && pair <= 15)
            set.highlighted[pair - 1] = true;
    } else if (button >= 1 && button <= 15) {
        // Counted before the pair is looked at, so a try without its word highlighted costs an
        // attempt as well.
        ++set.attempts[button - 1];
        if (set.highlighted[button - 1]) {
            set.matched[button - 1] = true;
            leaveIfHidden(set);
        }
    } else if (button == 16 && complete(set)) {
        set.panelShown = true;
        set.panelText =
            resultText(std::accumulate(set.attempts.begin(), set.attempts.end(), std::uint64_t(0)));
    } else if (button == 17) {
        shown = QStringLiteral("Form3");
    }
}

void TrainerModel::key(int key)
{
    const bool exercise = designOfWindow(shown) != nullptr;
    if (key == Qt::Key_Tab) {
        if (!exercise) {
            menuFocus = menuFocus % 5 + 1;
            return;
        }
        Set &set = shownSet();
        const std::vector<int> &order = designOfWindow(shown)->focusOrder;
        auto at = std::find(order.begin(), order.end(), set.focus);
        // Steps at least once, then on past hidden buttons, going round at the end of the order.
        do {
            if (++at == order.end())
                at = order.begin();
        } while (*at <= 15 && set.matched[*at - 1]);
        set.focus = *at;
        return;
    }
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        click(buttonName(exercise ? shownSet().focus : menuFocus));
}

void TrainerModel::closeExercise()
{
    shown = QStringLiteral("Form3");
}
