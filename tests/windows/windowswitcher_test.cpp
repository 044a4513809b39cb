// SPDX-License-Identifier: GPL-3.0-or-later
#include "design.h"
#include "exercisewindow.h"
#include "knownfaults.h"
#include "pupil.h"
#include "wordsets.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Pupil;

namespace {

// Form3, the menu, is left out because it exists from the start, while these four must not exist
// until their sets are opened. The test that counts every window adds Form3 itself.
const QStringList exerciseWindows = {"Form1", "Form2", "Form4", "Form5"};

// The set each exercise window shows.
const std::map<QString, int> setOf = {{"Form4", 1}, {"Form1", 2}, {"Form2", 3}, {"Form5", 4}};

void expectOnlyVisible(QWidget *window)
{
    const std::vector<QWidget *> visible = visibleWindows();
    // A failed ASSERT leaves only this helper, and the calling test goes on. It has to come first,
    // because front() on an empty list is undefined.
    ASSERT_EQ(visible.size(), 1u) << "exactly one window is visible";
    EXPECT_EQ(visible.front(), window) << visible.front()->objectName().toStdString();
}

} // namespace

// Walks the design table and compares each button on the menu with its entry, then follows the Tab
// key round the buttons. No set is opened, so no window is shown a second time and the known-fault
// check of the later tests is not needed.
TEST(Menu, opensAloneWithItsDesignedButtonsWhileNoExerciseWindowExists)
{
    Trainer trainer;
    QWidget *menu = trainer.menu();
    expectOnlyVisible(menu);
    EXPECT_EQ(menu->objectName(), "Form3");
    for (const QString &name : exerciseWindows)
        EXPECT_EQ(windowsNamed(name), 0) << name.toStdString();
    EXPECT_EQ(menu->windowTitle(), windowTitle());
    EXPECT_EQ(menu->size(), QSize(538, 361));

    const QColor paleOrange(255, 224, 192);
    for (const MenuButtonDesign &expected : menuButtonDesigns) {
        SCOPED_TRACE(menuButtonName(expected).toStdString());
        auto *button = qobject_cast<QPushButton *>(control(menu, menuButtonName(expected)));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(expected.caption));
        const QRect &t = expected.twips;
        // A twip is 1/1440 inch, so at 96 pixels to the inch 15 twips make one pixel: a width of
        // 1500 twips becomes 100 pixels. The division is between integers, so a remainder is
        // dropped.
        EXPECT_EQ(button->geometry(),
                  QRect(t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15));
        const bool setButton = button->objectName() != "Command5";
        // Compares two truth values, so it checks both ways: the set buttons must be pale orange
        // and Command5 must not be.
        EXPECT_EQ(colourAt(button) == paleOrange, setButton);
        // The designed family where it is installed, else its look-alike.
        const QString family = button->font().family();
        if (setButton) {
            EXPECT_TRUE(family == "Monotype Corsiva" || family.startsWith("Z003"))
                << family.toStdString();
            EXPECT_EQ(button->font().pointSizeF(), 15.75);
            EXPECT_TRUE(button->font().bold());
            EXPECT_TRUE(button->font().italic());
            EXPECT_FALSE(button->font().underline() || button->font().strikeOut());
        } else {
            EXPECT_EQ(family, QApplication::font().family());
        }
        EXPECT_FALSE(button->isDefault() || button->autoDefault());
    }

    // Focus is checked before each Tab, so the list starts with the button focused when the menu
    // opens. Command1 stands at the end again to show that Tab on Command5 wraps round to the
    // first button.
    for (const char *expected :
         {"Command1", "Command2", "Command3", "Command4", "Command5", "Command1"}) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), expected);
        press(menu, Qt::Key_Tab);
    }
}

// The letters of the sets are rasterised while the menu shows, from exactly the captions and
// fonts that each window's first frame draws, and no exercise window is made for that.
TEST(Menu, rasterisesTheSetsLettersAheadWithoutMakingAnExerciseWindow)
{
    // An empty string means the fault is absent and the test runs; otherwise the text becomes the
    // reason for the skip. The skip returns from the test before a Trainer is made.
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
    Trainer trainer;
    QWidget *menu = trainer.menu();
    rasteriseTheLettersAhead(menu);
    // Has to be checked before the loop below, whose openSet calls make the exercise windows.
    expectOnlyVisible(menu);
    for (const QString &name : exerciseWindows)
        EXPECT_EQ(windowsNamed(name), 0) << name.toStdString();

    for (const auto &[name, set] : setOf) {
        const auto captions = ExerciseWindow::captionsShownAtFirst(wordSet(set));
        QWidget *exercise = trainer.openSet(set);
        // The search takes in nested children too. Widgets that are neither label nor button yield
        // an empty text and are passed over, as are hidden ones, which the first frame does not
        // draw.
        for (QWidget *control : exercise->findChildren<QWidget *>()) {
            const auto *label = qobject_cast<QLabel *>(control);
            const auto *button = qobject_cast<QPushButton *>(control);
            const QString text = label ? label->text() : button ? button->text() : QString();
            if (text.isEmpty() || !control->isVisible())
                continue;
            // Text and font must agree in the same caption: the same word in another font or size
            // needs other glyph images.
            const bool ahead = std::any_of(captions.begin(), captions.end(), [&](const auto &c) {
                return c.text == text && c.font == control->font();
            });
            EXPECT_TRUE(ahead) << name.toStdString() << "." << control->objectName().toStdString();
        }
        trainer.returnToMenu(exercise);
    }
}

TEST(Navigation, eachSetButtonShowsItsOwnWindowInPlaceOfTheMenuAndReturnBringsTheMenuBack)
{
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
    Trainer trainer;
    for (int set = 1; set <= 4; ++set) {
        SCOPED_TRACE("set " + std::to_string(set));
        QWidget *exercise = trainer.openSet(set);
        expectOnlyVisible(exercise);
        // at() throws for a name that is not in the map, so a wrong window fails the test instead
        // of adding an entry.
        EXPECT_EQ(setOf.at(exercise->objectName()), set);
        trainer.returnToMenu(exercise);
        expectOnlyVisible(trainer.menu());
        EXPECT_FALSE(exercise->isVisible());
    }
}

TEST(Navigation, setOpenedAgainIsExactlyAsItWasLeftAndItsCountsGoOn)
{
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
    Trainer trainer;
    QWidget *form1 = trainer.openSet(2);
    // The tile of pair k is Label(k + 2) and its button is Command(k), so Label4 belongs to pair
    // 2.
    click(form1, "Label4"); // pair 2 waits in green
    click(form1, "Label3");
    click(form1, "Command1"); // pair 1 matched
    // The tile of pair 3, Label5, was not clicked first, so this counts as a miss.
    click(form1, "Command3");
    const ExerciseView left = viewOf(form1);
    trainer.returnToMenu(form1);

    // The same pointer shows that the window was kept, not made anew with its state copied.
    EXPECT_EQ(trainer.openSet(2), form1);
    EXPECT_EQ(viewOf(form1), left);
    click(form1, "Command3"); // a second miss on pair 3
    playPerfectly(form1);
    click(form1, "Command16");
    const ExerciseView finished = viewOf(form1);
    // Fifteen pairs matched at one attempt each, plus two misses on pair 3, make 17. The first
    // miss came before the set was left; had it been lost, the panel would say 16.
    EXPECT_TRUE(finished.panelText.contains(" 17!")) << finished.panelText.toStdString();

    trainer.returnToMenu(form1);
    trainer.openSet(2);
    EXPECT_EQ(viewOf(form1), finished) << "a finished set stays finished, its panel shown";
}

namespace {

// What the window system is given to show: the frame of the window as last drawn.
QImage onScreen(QWidget *window)
{
    // Lets pending paint events run first, or the grab could catch an older frame. Grabbing from
    // the screen matters too: QWidget::grab() would draw the widget afresh and hide a part left
    // undrawn.
    QCoreApplication::processEvents();
    return window->screen()->grabWindow(window->winId()).toImage();
}

// Whether the window's frame is the whole window as it draws itself when told to draw
// everything again.
bool drawnWhole(QWidget *window)
{
    // The frame must be taken before repaint(), which draws over whatever was missing. A part left
    // undrawn then shows up as a difference between the two images.
    const QImage shown = onScreen(window);
    window->repaint();
    return shown == onScreen(window);
}

} // namespace

// A window shown again is drawn whole, the set left last from the image it kept, another
// from none.
TEST(Navigation, windowsShownAgainAreDrawnWhole)
{
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
    Trainer trainer;
    QWidget *form1 = trainer.openSet(2);
    trainer.returnToMenu(form1);
    EXPECT_TRUE(drawnWhole(trainer.menu()));
    trainer.openSet(2);
    EXPECT_TRUE(drawnWhole(form1));
    trainer.returnToMenu(form1);
    // Going through set 3 makes it the set left last, so set 2 next comes back without a kept
    // image.
    trainer.returnToMenu(trainer.openSet(3));
    trainer.openSet(2);
    EXPECT_TRUE(drawnWhole(form1));
}

TEST(Navigation, everyWindowIsMadeOnceWhateverTheOrderOfOpening)
{
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
    Trainer trainer;
    // Each set occurs at least once, so that one window of each can be expected below. The order
    // has returns after another set (3, 1, 3) and the same set twice running (4, 4).
    for (int set : {3, 1, 3, 2, 4, 1, 4, 4}) {
        trainer.returnToMenu(trainer.openSet(set));
        expectOnlyVisible(trainer.menu());
    }
    for (const QString &name : exerciseWindows + QStringList {"Form3"})
        EXPECT_EQ(windowsNamed(name), 1) << name.toStdString();
}

TEST(Navigation, setsKeepTheirOwnStateEvenWhereTheyShareWords)
{
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
    Trainer trainer;
    QWidget *form2 = trainer.openSet(3);
    click(form2, "Label4"); // "grandfather", shared by sets 3 and 4
    click(form2, "Command2");
    trainer.returnToMenu(form2);
    QWidget *form5 = trainer.openSet(4);
    // Matching pair 2 in set 3 hid its tile there. A visible, white tile with no attempts shows
    // that none of this reached set 4.
    EXPECT_TRUE(control(form5, "Label4")->isVisible());
    EXPECT_EQ(colourAt(control(form5, "Label4")), QColor(Qt::white));
    EXPECT_EQ(stateOf(form5).pair(2).Attempts, 0u);
}

TEST(Navigation, closeBoxOfAnExerciseWindowReturnsToTheMenuAndKeepsTheSet)
{
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
    Trainer trainer;
    QWidget *form4 = trainer.openSet(1);
    // Leaves a tile highlighted, so that a kept set can be told from a fresh one.
    click(form4, "Label5");
    const ExerciseView left = viewOf(form4);
    form4->windowHandle()->close();
    expectOnlyVisible(trainer.menu());
    // The menu is the active window again before the pupil opens the set, as a pupil sees it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == trainer.menu(); }));
    EXPECT_EQ(trainer.openSet(1), form4);
    EXPECT_EQ(viewOf(form4), left);
}

TEST(Navigation, finishButtonEndsTheProgramWhateverTheSetsAreDoing)
{
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
    Trainer trainer;
    // One set is finished with its panel shown and another is left with a tile waiting, so the
    // program is ended with both kinds of state behind the menu.
    QWidget *done = trainer.openSet(2);
    playPerfectly(done);
    click(done, "Command16");
    trainer.returnToMenu(done);
    QWidget *begun = trainer.openSet(3);
    click(begun, "Label3");
    trainer.returnToMenu(begun);
    EXPECT_EQ(runUntilTheProgramEnds([&] { click(trainer.menu(), "Command5"); }), 0);
}

TEST(Navigation, closeBoxOfTheMenuEndsTheProgram)
{
    Trainer trainer;
    EXPECT_EQ(runUntilTheProgramEnds([&] { trainer.menu()->windowHandle()->close(); }), 0);
}
