// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds of the windows, asked of Qt's accessibility layer, on the same
// widgets a pupil clicks. The tests in tests/accessibility/ ask over the real bus, where
// also the events that Qt sends only with an active bridge are heard.
#include "design.h"
#include "knownfaults.h"
#include "pupil.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Pupil;

namespace {

// One expected text serves for the program's accessible name, the windows' accessible names and
// their windowTitle(), so a test fails if the widget and what is said of it drift apart.
const QString title = windowTitle();
const QString instruction = QStringLiteral("Щелкни на переводе выделенного слова.");
const QColor green(0, 255, 0);

// The interface belongs to Qt's accessibility cache, not to the caller: it must not be deleted,
// and it can be kept over several steps of a test as long as its widget lives.
QAccessibleInterface *accessible(QWidget *window, const QString &controlName)
{
    return QAccessible::queryAccessibleInterface(control(window, controlName));
}

// Goes through the action interface alone, with no mouse event, so it reaches a control even where
// a click would find none. The control must have an action interface, since the pointer is used
// unchecked; the parameter hides the function control() in here.
void pressAction(QAccessibleInterface *control)
{
    control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// What a screen reader hears from notifications: the name of each one as it shows. Qt tells
// the screen reader of a control that shows as it sends the control its show event;
// offscreen there is no screen reader to tell, so the show events are heard here.
class Listening : public QObject
{
public:
    // A filter on the application sees the events of every widget before they are delivered. Only
    // what shows while this object lives is recorded, so where a test creates it decides which
    // steps count as heard.
    Listening() { qApp->installEventFilter(this); }
    ~Listening() override { qApp->removeEventFilter(this); }

    const QStringList &heard() const { return m_heard; }

protected:
    // The name is read while the show event is still on its way, so a notification must have its
    // text before it is shown to be heard correctly.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(watched);
            // Not every object that gets a show event has an accessible interface, hence the test
            // for null before the role is asked.
            if (shown && shown->role() == QAccessible::Notification)
                m_heard << shown->text(QAccessible::Name);
        }
        // False lets the event go on to its widget; true would swallow it and change the very
        // behaviour under test.
        return false;
    }

private:
    // Kept in the order of showing, repeats included, so that two equal announcements in a row
    // count as two.
    QStringList m_heard;
};

// A step of a pupil in an exercise window, and what a screen reader hears of it.
struct HeardStep
{
    // Also becomes the last part of the test's name, so it must be unique among the steps and hold
    // only letters, digits and underscores.
    const char *name;
    int set;
    // Parted by exactly one blank, since the test splits at each one: "Label3 Command1" is a click
    // on the tile, then one on the button.
    const char *clicks; // control names, clicked in turn
    QStringList said;
};

// GoogleTest finds this by the argument's type and prints the step's name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const HeardStep &step, std::ostream *out)
{
    *out << step.name;
}

// The tile of pair k is Label(k+2) and its translation is Command(k), so Label6 and Command4 both
// belong to pair 4. In aWrongThenARightOne the first Command4 finds the pair not highlighted and
// is wrong; after Label6 the same button matches.
const HeardStep heardSteps[] = {
    {"aWrongTranslation", 2, "Command1", {"Неверно"}},
    {"twoWrongTranslationsInARow", 2, "Command1 Command1", {"Неверно", "Неверно"}},
    {"aRightTranslation", 2, "Label3 Command1", {"Верно: love — любить"}},
    {"aRightTranslationInItsSpokenForm",
     1,
     "Label6 Command4",
     {"Верно: is — глагол быть для третьего лица единственного числа"}},
    {"aWrongThenARightOne",
     3,
     "Command4 Label6 Command4",
     {"Неверно", "Верно: are — глагол быть во множественном числе"}},
    {"aPickedWordAlone", 2, "Label3 Label3", {}},
};

class HeardInAnExercise : public testing::TestWithParam<HeardStep>
{
};

} // namespace

TEST(Accessibility, theProgramAndItsWindowsAreNamedByTheTitleAndWindowsAreFrames)
{
    Trainer trainer;
    QAccessibleInterface *program = QAccessible::queryAccessibleInterface(qApp);
    EXPECT_EQ(program->text(QAccessible::Name), title);
    for (QWidget *window : {trainer.menu(), trainer.openSet(2)}) {
        QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window);
        EXPECT_EQ(frame->role(), QAccessible::Window);
        EXPECT_EQ(frame->text(QAccessible::Name), title);
        EXPECT_EQ(window->windowTitle(), title);
    }
}

// On Wayland the compositor is told the windows' title again at each switch (its run of
// these tests); the widgets, whose title is the name a screen reader says, never hear of it.
TEST(Accessibility, noWindowChangesItsNameAsTheSetsAndTheMenuAreSwitched)
{
    // A non-empty text is the reason why this platform cannot run the test, so it is asked before
    // any window is made.
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
    Trainer trainer;
    QStringList renamed;
    std::vector<QWidget *> windows = {trainer.menu()};
    for (const WindowDesign &design : windowDesigns)
        windows.push_back(trainer.window(design.window));
    // The signals are connected before the first switch, so that even a change which is later
    // undone leaves an entry in the list.
    for (QWidget *window : windows) {
        QObject::connect(window, &QWidget::windowTitleChanged, window,
                         [&renamed, window](const QString &name) {
                             renamed << window->objectName() + QLatin1String(": ") + name;
                         });
    }
    // The set is opened first and then left, so each round makes two switches and the menu is
    // showing again before the next set opens.
    for (int set = 1; set <= 4; ++set)
        trainer.returnToMenu(trainer.openSet(set));
    // Joined to one string, so that a failure shows which window was renamed to what. The loop
    // after it also catches a name that never changed but was wrong from the start.
    EXPECT_EQ(renamed.join(QLatin1String(", ")).toStdString(), "");
    for (QWidget *window : windows)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name), title);
}

TEST(Accessibility, aTileIsACheckBoxThatItsPressActionHighlightsAsAClickDoes)
{
    Trainer trainer;
    QWidget *window = trainer.openSet(2);
    QWidget *focusBefore = QApplication::focusWidget();
    QAccessibleInterface *love = accessible(window, QStringLiteral("Label3"));
    EXPECT_EQ(love->role(), QAccessible::CheckBox);
    EXPECT_EQ(love->text(QAccessible::Name), QStringLiteral("love"));
    EXPECT_FALSE(love->state().checked);
    EXPECT_FALSE(love->state().focusable);
    EXPECT_EQ(love->actionInterface()->actionNames(),
              QStringList {QAccessibleActionInterface::pressAction()});

    // state() returns a fresh copy at each call, so the same interface shows the change. Label3 is
    // the tile of pair 1, whose flag in the exercise's state must agree with the accessible state
    // and with the colour.
    pressAction(love);
    EXPECT_TRUE(love->state().checked);
    EXPECT_TRUE(stateOf(window).pair(1).Highlighted);
    EXPECT_EQ(colourAt(control(window, QStringLiteral("Label3"))), green);
    EXPECT_EQ(QApplication::focusWidget(), focusBefore) << "a tile takes no focus";
    // Unlike an ordinary check box, a tile does not toggle: HighlightWord only ever sets the flag,
    // so a second press leaves it checked.
    pressAction(love);
    EXPECT_TRUE(love->state().checked) << "pressed again";
}

TEST(Accessibility, aGoneTileTakesNoPressAsItTakesNoClick)
{
    Trainer trainer;
    QWidget *window = trainer.openSet(2);
    // Highlighting pair 1 and then choosing its translation matches it, which takes its tile away.
    // The view is taken after that, so the press that follows is the only thing that could alter
    // it.
    click(window, QStringLiteral("Label3"));
    click(window, QStringLiteral("Command1"));
    const ExerciseView before = viewOf(window);
    pressAction(accessible(window, QStringLiteral("Label3")));
    EXPECT_EQ(viewOf(window), before);
    EXPECT_TRUE(accessible(window, QStringLiteral("Label3"))->rect().isEmpty());
}

TEST(Accessibility, onlyTranslationButtonsAreDescribedByTheInstructionAboveThem)
{
    Trainer trainer;
    QWidget *window = trainer.openSet(2);
    for (int k = 1; k <= 15; ++k)
        EXPECT_EQ(
            accessible(window, QStringLiteral("Command%1").arg(k))->text(QAccessible::Description),
            instruction);
    // Command16 asks for the result and Command17 leads back to the menu; neither is a
    // translation, so the instruction would mislead there.
    for (const char *name : {"Command16", "Command17"})
        EXPECT_TRUE(
            accessible(window, QLatin1String(name))->text(QAccessible::Description).isEmpty());
    // The menu has a Command1 of its own, so a control's name means something only together with
    // its window.
    EXPECT_TRUE(accessible(trainer.menu(), QStringLiteral("Command1"))
                    ->text(QAccessible::Description)
                    .isEmpty());
}

TEST(Accessibility, theResultPanelIsANotificationThatSaysTheResult)
{
    Trainer trainer;
    QWidget *window = trainer.openSet(2);
    QAccessibleInterface *panel = accessible(window, QStringLiteral("Label18"));
    EXPECT_EQ(panel->role(), QAccessible::Notification);
    EXPECT_TRUE(panel->rect().isEmpty()) << "hidden";
    // The result exists only once all fifteen pairs are matched. A perfect play makes 15 attempts
    // in all, the one total that earns the praise.
    playPerfectly(window);
    click(window, QStringLiteral("Command16"));
    EXPECT_EQ(panel->text(QAccessible::Name), praise());
    EXPECT_FALSE(panel->rect().isEmpty());
}

TEST(Accessibility, theWindowFindsTheTopmostControlAtAPlace)
{
    // In Form1 the first row's tile covers the lower edge of the instruction above it.
    Trainer trainer;
    QWidget *window = trainer.openSet(2);
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window);
    QAccessibleInterface *instructionLabel = accessible(window, QStringLiteral("Label1"));
    QAccessibleInterface *firstRowTile = accessible(window, QStringLiteral("Label9"));
    // Both rectangles are in screen coordinates, as childAt expects. Without an overlap the centre
    // would prove nothing about which control lies on top, so the test stops there.
    const QRect overlap = instructionLabel->rect() & firstRowTile->rect();
    ASSERT_FALSE(overlap.isEmpty());
    EXPECT_EQ(frame->childAt(overlap.center().x(), overlap.center().y()), firstRowTile);
    const QPoint middle = accessible(window, QStringLiteral("Command5"))->rect().center();
    EXPECT_EQ(frame->childAt(middle.x(), middle.y()),
              accessible(window, QStringLiteral("Command5")));
}

TEST(Accessibility, eachExerciseWindowIsDescribedByItsSetAndTheWordInstruction)
{
    const std::pair<int, const char *> descriptions[] = {
        {1, "Твои первые 15 слов. Щелкни на слове, чтобы выделить его."},
        {2, "Твои вторые 15 слов. Щелкни на слове, чтобы выделить его."},
        {3, "Твои третьи 15 слов. Щелкни на слове, чтобы выделить его."},
        {4, "Твои четвертые 15 слов. Щелкни на слове, чтобы выделить его."},
    };
    for (const auto &[set, description] : descriptions) {
        // A new trainer for each set, so no description can be left over from the set before.
        Trainer trainer;
        QWidget *window = trainer.openSet(set);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Description),
                  QString::fromUtf8(description));
        EXPECT_EQ(window->windowTitle(), title) << "set " << set;
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(trainer.menu())
                        ->text(QAccessible::Description)
                        .isEmpty());
    }
}

TEST(Accessibility, aTranslationIsSaidInItsSpokenFormAndShownAsDesigned)
{
    // Each row holds the set, the button, the text it shows and the text that is said. In the last
    // row both are the same: a translation with nothing to spell out is said as it stands.
    const std::tuple<int, const char *, const char *, const char *> buttons[] = {
        {1, "Command4", "глагол быть для 3 лица ед. ч.",
         "глагол быть для третьего лица единственного числа"},
        {1, "Command10", "привет (полностью)", "привет, полностью"},
        {1, "Command14", "привет (кратко)", "привет, кратко"},
        {3, "Command4", "глагол быть во мн. ч.", "глагол быть во множественном числе"},
        {4, "Command4", "глагол быть во мн. ч.", "глагол быть во множественном числе"},
        {2, "Command12", "пилот, лётчик", "пилот, лётчик"},
    };
    for (const auto &[set, name, shown, said] : buttons) {
        Trainer trainer;
        QWidget *window = trainer.openSet(set);
        EXPECT_EQ(qobject_cast<QPushButton *>(control(window, QLatin1String(name)))->text(),
                  QString::fromUtf8(shown));
        EXPECT_EQ(accessible(window, QLatin1String(name))->text(QAccessible::Name),
                  QString::fromUtf8(said))
            << "set " << set << " " << name;
    }
}

TEST_P(HeardInAnExercise, eachTranslationIsHeardAsRightOrWrong)
{
    Trainer trainer;
    QWidget *window = trainer.openSet(GetParam().set);
    // Created after the set is opened, so that nothing shown by the opening counts. The whole list
    // is compared, so an announcement too many fails as well, and the empty list of
    // aPickedWordAlone demands silence.
    Listening listening;
    for (const QString &name : QString::fromLatin1(GetParam().clicks).split(QLatin1Char(' ')))
        click(window, name);
    EXPECT_EQ(listening.heard(), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(Steps, HeardInAnExercise, testing::ValuesIn(heardSteps),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Accessibility, theResultIsHeardAtEveryPressOfTheResultButton)
{
    Trainer trainer;
    QWidget *window = trainer.openSet(2);
    // Label3 highlights pair 1, which does not help Command2, so both clicks on it are wrong
    // attempts of pair 2. The perfect play adds one attempt for each of the 15 pairs: 2 + 15 = 17.
    click(window, QStringLiteral("Label3"));
    click(window, QStringLiteral("Command2"));
    click(window, QStringLiteral("Command2"));
    playPerfectly(window);
    Listening listening;
    const QString result = QStringLiteral(
        "Ты сделал много попыток, целых 17! Выучи слова, в которых ошибся, и попробуй еще раз!");
    for (int press = 1; press <= 3; ++press) {
        click(window, QStringLiteral("Command16"));
        // The list grows by one equal entry with each press, so after the second press it must
        // hold the result twice, although the panel was already showing.
        EXPECT_EQ(listening.heard(), QStringList(press, result)) << "press " << press;
    }
    EXPECT_EQ(viewOf(window).panelText, attemptsMessage(17)) << "shown as designed";
}

TEST(Accessibility, whatIsHeardIsNeverSeenNorClickedNorFocused)
{
    Trainer trainer;
    QWidget *window = trainer.openSet(2);
    QWidget *focusBefore = QApplication::focusWidget();
    const QImage before = window->grab().toImage();
    Listening listening;
    press(window, Qt::Key_Space); // on Command1, with no word picked
    // If nothing had been announced, the comparisons below would hold without proving anything, so
    // the test ends here in that case.
    ASSERT_EQ(listening.heard(), QStringList {QStringLiteral("Неверно")});
    EXPECT_EQ(window->grab().toImage(), before);
    EXPECT_EQ(QApplication::focusWidget(), focusBefore);
    QAccessibleInterface *announcer = accessible(window, QStringLiteral("Announcer"));
    EXPECT_EQ(announcer->role(), QAccessible::Notification);
    EXPECT_FALSE(announcer->state().focusable);
    EXPECT_TRUE(announcer->rect().isEmpty()) << "it stands at no place a screen reader looks at";
    QAccessibleInterface *frame = QAccessible::queryAccessibleInterface(window);
    // The frame's childAt takes screen coordinates, hence the mapping, while the widget's own
    // childAt further down takes the window's.
    const QPoint corner = window->mapToGlobal(QPoint(0, 0));
    EXPECT_NE(frame->childAt(corner.x(), corner.y()), announcer);
    EXPECT_EQ(window->childAt(0, 0), nullptr) << "a click in the corner finds the window";
}

TEST(Accessibility, aSetOpenedAgainSaysNothingItSaidBefore)
{
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
    Trainer trainer;
    QWidget *window = trainer.openSet(2);
    click(window, QStringLiteral("Command1"));
    trainer.returnToMenu(window);
    // Showing a window also sends show events to its children that are not hidden, so an
    // announcement left showing from the wrong answer would be heard again at the reopening.
    Listening listening;
    trainer.openSet(2);
    EXPECT_EQ(listening.heard(), QStringList());
}
