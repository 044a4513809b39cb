// SPDX-License-Identifier: GPL-3.0-or-later
// A pupil who clicks and types at random, checked against the reference model after every
// action. Seeded and reproducible: a failure prints its seed and the shortest list of
// actions found that still fails. MODEL_SEEDS (say "1,2,3") and MODEL_ACTIONS (per seed)
// set the length of the run; CI runs the short default.
//
// On Qt's offscreen platform the input goes straight to the windows. On an X desktop
// (tools/x-desktop.sh) it goes through the X server and the window manager, as a mouse's
// and a keyboard's do, and after every action the pupil waits for what the window manager
// does about it (showing, activating, placing) before looking and acting again.

#include "design.h"
#include "pupil.h"
#include "realinput.h"
#include "trainermodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <utility>

using namespace Pupil;

namespace {

struct Action
{
    enum Kind { Click, DoubleClick, PressElsewhere, Key, Close, Resize, Maximise, Minimise };
    Kind kind;
    QPoint at, to; // where the button goes down and where it comes up
    int key = 0;
    QSize size;

    std::string describe() const
    {
        std::ostringstream text;
        const char *names[] = {"click", "double-click", "press-and-release", "key",
                               "close", "resize",       "maximise",          "minimise"};
        text << names[kind];
        if (kind <= PressElsewhere)
            text << " " << at.x() << "," << at.y();
        if (kind == PressElsewhere)
            text << " -> " << to.x() << "," << to.y();
        if (kind == Key)
            text << " " << QKeySequence(key).toString().toStdString();
        if (kind == Resize)
            text << " " << size.width() << "x" << size.height();
        return text.str();
    }
};

QWidget *shownWindow()
{
    const std::vector<QWidget *> visible = visibleWindows();
    return visible.size() == 1 ? visible.front() : nullptr;
}

// The pupil's hand: input straight to the windows offscreen, through the X server on an X
// desktop, with what it remembers of its last presses there and what went wrong on the
// desktop itself, rather than in the program. One for all the runs of a test: a new
// trainer's menu shows after the last press of the run before.
class Hand
{
public:
    // A new trainer shows its menu: for the program that follows the last press.
    void startOnTheDesktop(Trainer &trainer);
    void perform(const Action &action, QWidget *window);
    // What went wrong on the desktop since last asked.
    std::string takeDesktopTrouble() { return std::exchange(m_desktopTrouble, {}); }

private:
    void waitUntilNoDoubleClickWith(QPoint place);
    void performReally(const Action &action, QWidget *window);

    // A press that comes as close in time and place to the press of a click that showed a
    // window as a double click's second press is the second half of a double click, and
    // the program drops it. The pupil on a real desktop does that on purpose only: any
    // other press near that place waits until a double click's time has passed.
    struct ShowingClick
    {
        QPoint place; // on the screen
        QElapsedTimer since;
    };
    ShowingClick m_showingClick;
    QPoint m_lastPress; // on the screen
    std::string m_desktopTrouble;
};

void Hand::waitUntilNoDoubleClickWith(QPoint place)
{
    const QStyleHints *hints = QGuiApplication::styleHints();
    const QPoint moved = place - m_showingClick.place;
    const int distance = hints->mouseDoubleClickDistance();
    if (!m_showingClick.since.isValid() || std::abs(moved.x()) > distance
        || std::abs(moved.y()) > distance)
        return;
    const qint64 wait = hints->mouseDoubleClickInterval() + 50 - m_showingClick.since.elapsed();
    if (wait > 0)
        QTest::qWait(int(wait));
}

void Hand::startOnTheDesktop(Trainer &trainer)
{
    if (!RealInput::available())
        return;
    m_showingClick.place = m_lastPress;
    m_showingClick.since.start();
    if (!RealInput::waitUntilActive(trainer.menu()))
        m_desktopTrouble = "the window manager did not activate the menu; ";
}

// Whether the pupil can do this now. Ending the program (the finish button, the menu's
// close box) is left to its own tests. Offscreen, so are double clicks on the controls
// that switch windows: their second click would go to the window that was clicked, not to
// the one that the first click showed. A resized window may show only part of a control,
// and on a real desktop only what lies on the screen can be clicked.
bool allowed(const Action &action, const TrainerModel &model, QWidget *window)
{
    const bool menu = model.shown == "Form3";
    QRect inside = window->rect() & QRect(QPoint(), window->windowHandle()->size());
    if (RealInput::available()) {
        const QRect screen = window->screen()->geometry();
        inside &= QRect(window->mapFromGlobal(screen.topLeft()), screen.size());
    }
    const bool pointed = action.kind <= Action::PressElsewhere;
    if (pointed && !inside.contains(action.at))
        return false;
    if (action.kind == Action::PressElsewhere && !inside.contains(action.to))
        return false;
    const QString pressed = pointed ? model.controlAt(action.at) : QString();
    const bool ends = menu && pressed == "Command5";
    const bool switches = menu ? !pressed.isEmpty() : pressed == "Command17";
    switch (action.kind) {
    case Action::Click:
        return !ends;
    case Action::DoubleClick:
        return !ends && (!switches || RealInput::available());
    case Action::PressElsewhere:
        return !ends || model.controlAt(action.to) != pressed;
    case Action::Key:
        return !menu || model.menuFocus != 5 || action.key == Qt::Key_Tab;
    case Action::Close:
        return !menu;
    case Action::Minimise:
        // Under openbox a window minimised and brought back at once is at times left
        // without the keyboard and the pointer's clicks for a while.
        return !RealInput::available();
    default:
        return true;
    }
}

// What the pupil does next, given what is on the screen.
Action nextAction(std::mt19937 &random, const TrainerModel &model, QWidget *window)
{
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    const auto anywhere = [&] { return QPoint(pick(window->width()), pick(window->height())); };
    for (;;) {
        const int roll = pick(100);
        Action action {Action::Click, anywhere(), {}, 0, {}};
        // Half of the clicks aim at the middle of a control, as most of a pupil's do.
        if (roll < 30 && model.shown != "Form3") {
            const WindowDesign &design = *designOfWindow(model.shown);
            const int n = pick(17) + 1;
            action.at =
                (pick(2) ? buttonPlace(design, n) : tilePlace(design, std::min(n, 15))).center();
        }
        if (roll >= 60 && roll < 68) {
            action.kind = Action::DoubleClick;
        } else if (roll >= 68 && roll < 74) {
            action.kind = Action::PressElsewhere;
            action.to = pick(3) ? anywhere() : action.at + QPoint(pick(5) - 2, pick(5) - 2);
        } else if (roll >= 74 && roll < 92) {
            action.kind = Action::Key;
            const int keys[] = {Qt::Key_Tab,   Qt::Key_Tab,    Qt::Key_Space, Qt::Key_Return,
                                Qt::Key_Enter, Qt::Key_Escape, Qt::Key_A};
            action.key = keys[pick(7)];
        } else if (roll >= 92 && roll < 95) {
            action.kind = Action::Close;
        } else if (roll >= 95 && roll < 97) {
            action.kind = Action::Resize;
            action.size = QSize(200 + pick(900), 200 + pick(900));
        } else if (roll == 97) {
            action.kind = Action::Maximise;
        } else if (roll >= 98) {
            action.kind = Action::Minimise;
        }
        if (allowed(action, model, window))
            return action;
    }
}

// The pupil's hand on a real desktop; then waits for the window manager.
void Hand::performReally(const Action &action, QWidget *window)
{
    namespace Real = RealInput;
    const QPoint at = Real::onScreen(window, action.at);
    QElapsedTimer pressed;
    const auto press = [&] {
        waitUntilNoDoubleClickWith(at);
        Real::moveTo(at);
        pressed.start();
        Real::press();
        m_lastPress = at;
    };
    switch (action.kind) {
    case Action::Click:
        press();
        Real::release();
        break;
    case Action::DoubleClick: {
        press();
        Real::release();
        Real::settle();
        // The second press as soon as a window that the first click showed is on the
        // screen, as a double click's second press comes.
        QWidget *now = shownWindow();
        if (now && now != window
            && !QTest::qWaitFor([now] { return now->windowHandle()->isExposed(); }, 1000))
            m_desktopTrouble = "the window manager did not show the window; ";
        // Where the window shown does not reach, the second click falls on the desktop,
        // and the window manager takes the activation from every window; the program
        // gives it back to the window shown.
        Real::click();
        if (pressed.elapsed() >= QGuiApplication::styleHints()->mouseDoubleClickInterval())
            m_desktopTrouble = "a double click took the desktop too long; ";
        break;
    }
    case Action::PressElsewhere:
        press();
        Real::moveTo(Real::onScreen(window, action.to));
        Real::release();
        break;
    case Action::Key:
        Real::key(action.key);
        break;
    case Action::Close:
        Real::closeWindow(window);
        break;
    case Action::Resize:
        window->resize(action.size);
        break;
    case Action::Maximise:
        window->showMaximized();
        break;
    case Action::Minimise:
        break; // not on a real desktop, see allowed()
    }
    Real::settle();
    QWidget *now = shownWindow();
    if (now != window && action.kind <= Action::PressElsewhere) {
        m_showingClick.place = at;
        m_showingClick.since = pressed;
    }
    if (now && !Real::waitUntilActive(now))
        m_desktopTrouble = "the window manager did not activate the window; ";
}

void Hand::perform(const Action &action, QWidget *window)
{
    if (RealInput::available()) {
        performReally(action, window);
        return;
    }
    QWindow *handle = window->windowHandle();
    switch (action.kind) {
    case Action::Click:
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, action.at);
        break;
    case Action::DoubleClick:
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, action.at);
        break;
    case Action::PressElsewhere:
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, action.at);
        QTest::mouseMove(handle, action.to);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, action.to);
        break;
    case Action::Key:
        QTest::keyClick(handle, Qt::Key(action.key),
                        action.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        break;
    case Action::Close:
        handle->close();
        break;
    case Action::Resize:
        window->resize(action.size);
        break;
    case Action::Maximise:
        window->showMaximized();
        break;
    case Action::Minimise:
        // A pupil brings a minimised window straight back: nothing else can be clicked.
        window->showMinimized();
        QApplication::processEvents();
        window->showNormal();
        window->activateWindow();
        break;
    }
    QApplication::processEvents();
}

void apply(const Action &action, TrainerModel &model)
{
    switch (action.kind) {
    case Action::Click:
        model.press(action.at);
        model.click(model.controlAt(action.at));
        break;
    case Action::DoubleClick: {
        const QString before = model.shown;
        model.press(action.at);
        model.click(model.controlAt(action.at));
        // The second half of a double click that switched windows does nothing.
        if (model.shown == before) {
            model.press(action.at);
            model.click(model.controlAt(action.at));
        }
        break;
    }
    case Action::PressElsewhere: {
        const QString pressed = model.controlAt(action.at);
        model.press(action.at);
        if (!pressed.isEmpty() && model.controlAt(action.to) == pressed)
            model.click(pressed);
        break;
    }
    case Action::Key:
        model.key(action.key);
        break;
    case Action::Close:
        model.closeExercise();
        break;
    default:
        break;
    }
}

// What differs between the model and the screen, or empty when nothing does.
std::string differences(const TrainerModel &model, Trainer &trainer, Hand &hand,
                        std::map<QString, std::array<std::uint64_t, 15>> &lastCounts)
{
    std::ostringstream out;
    out << hand.takeDesktopTrouble();
    QWidget *window = shownWindow();
    if (!window)
        return out.str() + "not exactly one window is visible";
    if (window->objectName() != model.shown)
        out << "shown: " << window->objectName().toStdString() << ", model "
            << model.shown.toStdString() << "; ";
    for (const char *name : {"Form1", "Form2", "Form3", "Form4", "Form5"}) {
        const QString window = QString::fromLatin1(name);
        const int expected = window == "Form3" || model.sets.count(window) ? 1 : 0;
        if (windowsNamed(name) != expected)
            out << windowsNamed(name) << " windows " << name << "; ";
    }
    const auto focusName = [](QWidget *w) {
        return w->focusWidget() ? w->focusWidget()->objectName() : QStringLiteral("nothing");
    };
    if (model.shown == "Form3"
        && focusName(window) != QStringLiteral("Command%1").arg(model.menuFocus))
        out << "menu focus " << focusName(window).toStdString() << ", model Command"
            << model.menuFocus << "; ";

    for (const auto &[name, set] : model.sets) {
        QWidget *exercise = trainer.window(name.toStdString());
        const ExerciseState &state = stateOf(exercise);
        const bool onScreen = exercise == window;
        const QPixmap shot = onScreen ? exercise->grab() : QPixmap();
        const QImage image = shot.toImage();
        for (int k = 1; k <= 15; ++k) {
            QWidget *tile = control(exercise, QStringLiteral("Label%1").arg(k + 2));
            QWidget *button = control(exercise, QStringLiteral("Command%1").arg(k));
            const PairState &pair = state.pair(k);
            if (pair.Highlighted != set.highlighted[k - 1] || pair.Matched != set.matched[k - 1]
                || pair.Attempts != set.attempts[k - 1])
                out << name.toStdString() << " pair " << k << " state differs; ";
            if (pair.Matched && !pair.Highlighted)
                out << name.toStdString() << " pair " << k << " matched, not highlighted; ";
            if (pair.Attempts < lastCounts[name][k - 1])
                out << name.toStdString() << " counter " << k << " went down; ";
            lastCounts[name][k - 1] = pair.Attempts;
            const bool shownPair = !set.matched[k - 1];
            if (tile->isVisibleTo(exercise) != shownPair
                || button->isVisibleTo(exercise) != shownPair)
                out << name.toStdString() << " pair " << k << " visibility differs; ";
            // Colours as drawn, where the window is large enough to show them.
            const auto seenAt = [&](QWidget *c) {
                const QPoint inside = (c->geometry().topLeft() + QPoint(2, c->height() / 2))
                    * shot.devicePixelRatio();
                return image.rect().contains(inside) ? image.pixelColor(inside) : QColor();
            };
            if (onScreen && shownPair) {
                const QColor designed =
                    set.highlighted[k - 1] ? QColor(0, 255, 0) : QColor(Qt::white);
                const QColor tileSeen = seenAt(tile);
                if (tileSeen.isValid() && tileSeen != designed)
                    out << name.toStdString() << " tile " << k << " shows "
                        << tileSeen.name().toStdString() << "; ";
                const QColor buttonSeen = seenAt(button);
                if (buttonSeen.isValid() && buttonSeen != QColor(Qt::white))
                    out << name.toStdString() << " button " << k << " is not white; ";
            }
        }
        auto *panel = qobject_cast<QLabel *>(control(exercise, QStringLiteral("Label18")));
        if (panel->isVisibleTo(exercise) != set.panelShown || panel->text() != set.panelText)
            out << name.toStdString() << " panel differs: \"" << panel->text().toStdString()
                << "\"; ";
        if (onScreen && focusName(exercise) != QStringLiteral("Command%1").arg(set.focus))
            out << name.toStdString() << " focus " << focusName(exercise).toStdString()
                << ", model Command" << set.focus << "; ";
    }
    return out.str();
}

// Plays the actions on a fresh trainer; returns the number of the first action after
// which screen and model differ (and what differs), or -1.
int firstFailure(Hand &hand, const std::vector<Action> &actions, std::string *what)
{
    Trainer trainer;
    hand.startOnTheDesktop(trainer);
    TrainerModel model;
    std::map<QString, std::array<std::uint64_t, 15>> counts;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        QWidget *window = shownWindow();
        if (!window) {
            *what = "no single window to act on";
            return int(i);
        }
        // Taking actions out may leave some that the pupil could not do at that point.
        if (!allowed(actions[i], model, window))
            continue;
        hand.perform(actions[i], window);
        apply(actions[i], model);
        const std::string differs = differences(model, trainer, hand, counts);
        if (!differs.empty()) {
            *what = differs;
            return int(i);
        }
    }
    return -1;
}

// Takes out actions one at a time, as long as the rest still fails.
std::vector<Action> shrink(Hand &hand, std::vector<Action> actions)
{
    std::string what;
    for (std::size_t i = 0; i + 1 < actions.size();) {
        std::vector<Action> shorter = actions;
        shorter.erase(shorter.begin() + long(i));
        const int failure = firstFailure(hand, shorter, &what);
        if (failure >= 0)
            actions.assign(shorter.begin(), shorter.begin() + failure + 1);
        else
            ++i;
    }
    return actions;
}

std::vector<unsigned> seeds()
{
    std::vector<unsigned> list;
    std::istringstream text(
        qEnvironmentVariable("MODEL_SEEDS", QStringLiteral("1,2,3,4")).toStdString());
    for (std::string seed; std::getline(text, seed, ',');)
        list.push_back(unsigned(std::stoul(seed)));
    return list;
}

} // namespace

// Plays `length` random actions of one seed; returns them up to the first that leaves the
// screen other than the model says, with what differs, or nothing when all agree.
std::vector<Action> playRandomly(Hand &hand, unsigned seed, int length, std::string *what)
{
    std::mt19937 random(seed);
    Trainer trainer;
    hand.startOnTheDesktop(trainer);
    TrainerModel model;
    std::map<QString, std::array<std::uint64_t, 15>> counts;
    std::vector<Action> actions;
    for (int i = 0; i < length; ++i) {
        QWidget *window = shownWindow();
        if (!window) {
            *what = "no single window to act on";
            return actions;
        }
        actions.push_back(nextAction(random, model, window));
        hand.perform(actions.back(), window);
        apply(actions.back(), model);
        *what = differences(model, trainer, hand, counts);
        if (!what->empty())
            return actions;
    }
    int finished = 0;
    for (const auto &[name, set] : model.sets)
        finished += set.panelShown;
    *what = {};
    std::printf("seed %u: %d actions, as the model says; %zu sets opened, %d results shown\n", seed,
                length, model.sets.size(), finished);
    return {};
}

TEST(RandomPupil, everyActionLeavesTheScreenAsTheModelSays)
{
    // Either input straight to the windows, offscreen, or through an X server.
    if (QGuiApplication::platformName() != QLatin1String("offscreen") && !RealInput::available())
        GTEST_SKIP() << "the random pupil plays offscreen or on an X desktop";
    // Real input waits for the window manager after every action: a shorter default.
    const int length = qEnvironmentVariableIntValue("MODEL_ACTIONS") > 0
        ? qEnvironmentVariableIntValue("MODEL_ACTIONS")
        : RealInput::available() ? 300
                                 : 1500;
    Hand hand;
    for (unsigned seed : seeds()) {
        std::string what;
        const std::vector<Action> failing = playRandomly(hand, seed, length, &what);
        if (!what.empty()) {
            // Shrinking a long run takes a while: what failed first, at once.
            std::fprintf(stderr, "seed %u, after action %zu: %s\nshrinking...\n", seed,
                         failing.size() - 1, what.c_str());
            std::ostringstream report;
            report << "seed " << seed << ", after action " << failing.size() - 1 << ": " << what
                   << "\nshortest failing actions found:";
            for (const Action &action : shrink(hand, failing))
                report << "\n  " << action.describe();
            FAIL() << report.str();
        }
    }
}
