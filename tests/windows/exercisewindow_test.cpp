// SPDX-License-Identifier: GPL-3.0-or-later
#include "design.h"
#include "exercisewindow.h"
#include "pupil.h"
#include "wordsets.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Pupil;

namespace {

// colourAt's results are compared with these exactly: white for a button and for a tile not
// picked, green for a picked tile, lightGreen for the result panel.
const QColor white(255, 255, 255);
const QColor green(0, 255, 0);
const QColor lightGreen(192, 255, 192);

// Tiles are named two above their pair, since Label1 and Label2 hold the instructions: pair 1 has
// Label3 and pair 15 has Label17, just before the panel, Label18.
QString tile(int pairNumber)
{
    return QStringLiteral("Label%1").arg(pairNumber + 2);
}

// Buttons bear the pair's own number. The numbers after 15 work here too: 16 names the result
// button and 17 the way back.
QString button(int pairNumber)
{
    return QStringLiteral("Command%1").arg(pairNumber);
}

// Hidden children are listed too, so a matched pair keeps its entries. Two lists are equal when
// the same number of children, in the order findChildren gives, have the same geometry.
std::vector<QRect> placesOf(QWidget *window)
{
    std::vector<QRect> places;
    for (const QWidget *c : window->findChildren<QWidget *>())
        places.push_back(c->geometry());
    return places;
}

// The tile is asked both through WindowToolkit::labelVisible and through Qt's own isVisible, so
// the two must agree that it is hidden.
void expectPairGone(QWidget *window, int k)
{
    EXPECT_FALSE(WindowToolkit::labelVisible(qobject_cast<QLabel *>(control(window, tile(k)))));
    EXPECT_FALSE(control(window, tile(k))->isVisible()) << "tile of pair " << k;
    EXPECT_FALSE(control(window, button(k))->isVisible()) << "button of pair " << k;
}

// Each test in this fixture runs once for every entry of windowDesigns, with a Trainer and an
// opened window of its own, so no clicks carry over from one test to the next.
class ExerciseWindowOfSet : public testing::TestWithParam<WindowDesign>
{
protected:
    // It must stay declared before `window`: members are initialised in order of declaration, and
    // the initialiser of `window` calls openSet on it.
    Trainer trainer;
    QWidget *window = trainer.openSet(GetParam().set);
};

// Input that arrives while the program is busy: it waits in a queue, and when the program
// next takes events it gets the whole queue, one item after another. Like the window
// system's own queued input, each click finds its control by place when it is taken, not
// when it was queued.
class InputQueue
{
public:
    // The centre is fixed now, while the control is looked for at delivery: a second click queued
    // on a button that the first one hides falls into the gap. The window is held by pointer and
    // must live until deliver() has run.
    void click(QWidget *window, const QString &controlName)
    {
        const QPoint place = control(window, controlName)->geometry().center();
        m_queue.emplace_back([window, place] {
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, place);
        });
    }

    // No control is named: the key goes to the window, and whichever control has the focus at
    // delivery gets it.
    void key(QWidget *window, int key)
    {
        m_queue.emplace_back(
            [window, key] { QTest::keyClick(window->windowHandle(), Qt::Key(key)); });
    }

    // Returns once every queued input has been sent and the queue is empty, so the same object can
    // be filled again. With nothing queued it returns at once.
    void deliver()
    {
        QTimer busyUntil;
        busyUntil.setSingleShot(true);
        // The inputs run from inside the event loop, in one timeout. The connection ends with the
        // timer, a local of this call, so the captured `this` is not used after it.
        QObject::connect(&busyUntil, &QTimer::timeout, [this] {
            for (const std::function<void()> &input : m_queue)
                input();
            // Cleared after the loop, not item by item, as the loop is still walking the vector.
            // The emptied queue is also what ends the wait below.
            m_queue.clear();
        });
        // Started before the wait: its timeout is what surely wakes WaitForMoreEvents, which
        // otherwise sleeps until some event comes.
        busyUntil.start(0);
        while (!m_queue.empty())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

private:
    std::vector<std::function<void()>> m_queue;
};

} // namespace

TEST_P(ExerciseWindowOfSet, opensWithItsDesignedControlsAllWhiteAndNoPanel)
{
    const WindowDesign &e = GetParam();
    const WordSet &set = wordSet(e.set);
    EXPECT_EQ(window->objectName(), e.window);
    EXPECT_EQ(window->windowTitle(), windowTitle());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->windowIcon().isNull(); }))
        << "the icon comes once the window is on screen";
    // The client area alone is compared, without the frame that a window manager may add.
    EXPECT_EQ(window->size(), inPixels(e.clientArea).size());

    for (const WordPair &pair : set.pairs) {
        SCOPED_TRACE("pair " + std::to_string(pair.number));
        auto *t = qobject_cast<QLabel *>(control(window, tile(pair.number)));
        auto *b = qobject_cast<QPushButton *>(control(window, button(pair.number)));
        // Stops here if either control is of another class, since the lines below dereference
        // both.
        ASSERT_TRUE(t && b);
        EXPECT_TRUE(t->isVisible());
        EXPECT_TRUE(b->isVisible());
        // The tile and the button of one pair have rows of their own, so a word need not stand
        // beside its translation.
        EXPECT_EQ(t->geometry(), pixels(e.tileColumn, pair.tileRow, 3855, 495));
        EXPECT_EQ(b->geometry(), pixels(e.buttonColumn, pair.buttonRow, 4695, 495));
        // The length is passed along with the data, so the text needs no terminating zero.
        EXPECT_EQ(t->text(), QString::fromUtf8(pair.english.data(), pair.english.size()));
        EXPECT_EQ(b->text(), QString::fromUtf8(pair.translation.data(), pair.translation.size()));
        EXPECT_EQ(colourAt(t), white);
        EXPECT_EQ(colourAt(b), white);
    }

    auto *label1 = qobject_cast<QLabel *>(control(window, QStringLiteral("Label1")));
    auto *label2 = qobject_cast<QLabel *>(control(window, QStringLiteral("Label2")));
    EXPECT_EQ(label1->text(), QStringLiteral("Щелкни на слове, чтобы выделить его."));
    EXPECT_EQ(label2->text(), QStringLiteral("Щелкни на переводе выделенного слова."));
    EXPECT_EQ(label1->geometry(), inPixels(e.label1));
    EXPECT_EQ(label2->geometry(), inPixels(e.label2));
    // The instructions show the window's own background, unlike the tiles and buttons, which are
    // white.
    EXPECT_EQ(colourAt(label1), window->palette().color(QPalette::Window));

    auto *result = qobject_cast<QPushButton *>(control(window, QStringLiteral("Command16")));
    auto *back = qobject_cast<QPushButton *>(control(window, QStringLiteral("Command17")));
    EXPECT_EQ(result->text(), QStringLiteral("Щелкни, чтобы узнать результат"));
    EXPECT_EQ(back->text(), QStringLiteral("Возврат в начало"));
    EXPECT_EQ(result->geometry(), pixels(e.tileColumn, e.bottomRow, 6135, 375));
    // The result button ends 6135 to the right of the tile column's start and this one begins at
    // 6240, a gap of 105. It ends at 6240 + 2895 = 9135, which must be where the translation
    // buttons end too.
    EXPECT_EQ(back->geometry(), pixels(e.tileColumn + 6240, e.bottomRow, 2895, 375));
    EXPECT_EQ(back->geometry().right(), control(window, button(1))->geometry().right());

    // The panel exists from the start, hidden and empty, yet already at its designed place.
    auto *panel = qobject_cast<QLabel *>(control(window, QStringLiteral("Label18")));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(panel->text().isEmpty());
    EXPECT_EQ(panel->geometry(), pixels(e.panel.x(), e.panel.y(), 7455, 3615));
}

TEST_P(ExerciseWindowOfSet, startsWithTheFocusOnItsFirstButtonAndTabFollowsItsOrder)
{
    const std::vector<int> &order = GetParam().focusOrder;
    // Goes one step past the end: with n buttons in the order, the check at i = n expects order[0]
    // again, so Tab must come round to where it began.
    for (std::size_t i = 0; i <= order.size(); ++i) {
        const int expectedButton = order[i % order.size()];
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), button(expectedButton))
            << "after " << i << " presses of Tab";
        press(window, Qt::Key_Tab);
    }
    // Qt lets Enter press a default button of a dialog even when the focus is elsewhere, so no
    // button may be default or become so by itself.
    for (QPushButton *b : window->findChildren<QPushButton *>()) {
        EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
        EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
    }
}

TEST_P(ExerciseWindowOfSet, perfectRunHidesEveryPairAndEarnsPraise)
{
    for (int k = 1; k <= PairCount; ++k) {
        click(window, tile(k));
        EXPECT_EQ(colourAt(control(window, tile(k))), green);
        EXPECT_EQ(colourAt(control(window, button(k))), white);
        click(window, button(k));
        expectPairGone(window, k);
    }
    auto *panel = qobject_cast<QLabel *>(control(window, QStringLiteral("Label18")));
    // Matching the last pair does not bring up the panel; that takes the click on the result
    // button.
    EXPECT_FALSE(panel->isVisible());
    click(window, QStringLiteral("Command16"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->text(), praise());
    EXPECT_EQ(colourAt(panel), lightGreen);
    // One attempt for each of the 15 pairs, the fewest possible, which is what earns praise
    // instead of a count.
    EXPECT_EQ(stateOf(window).AttemptTotal(), 15);
}

TEST_P(ExerciseWindowOfSet, twoMissesOnPairThreeGiveSeventeenAndAnEarlyResultChangesNothing)
{
    // No tile is green yet, so both clicks are misses on pair 3. With its later match pair 3 has 3
    // attempts and the other 14 pairs have 1 each: 3 + 14 = 17.
    click(window, button(3));
    click(window, button(3));
    // Stops at pair 14, so one pair is left when the result is first asked for.
    for (int k = 1; k < PairCount; ++k) {
        click(window, tile(k));
        click(window, button(k));
    }
    const ExerciseView before = viewOf(window);
    click(window, QStringLiteral("Command16"));
    EXPECT_EQ(viewOf(window), before) << "the result waits for the last pair";
    // By now 16 attempts are counted on the pairs, but the total stays 0 until a result is given.
    EXPECT_EQ(stateOf(window).AttemptTotal(), 0);

    click(window, tile(15));
    click(window, button(15));
    auto *panel = qobject_cast<QLabel *>(control(window, QStringLiteral("Label18")));
    click(window, QStringLiteral("Command16"));
    EXPECT_EQ(panel->text(), attemptsMessage(17));
    // Asking again must not add the attempts a second time: still 17, not 34.
    click(window, QStringLiteral("Command16"));
    EXPECT_EQ(panel->text(), attemptsMessage(17));
    EXPECT_EQ(stateOf(window).AttemptTotal(), 17);
}

TEST_P(ExerciseWindowOfSet, clicksOutsideTilesAndButtonsChangeNothing)
{
    // One green tile and one counted miss, so that a click which cleared the pick or raised a
    // count would change the view.
    click(window, tile(2));
    click(window, button(4));
    const ExerciseView before = viewOf(window);
    const QRect tiles = control(window, tile(1))->geometry();
    const QRect buttons = control(window, button(1))->geometry();
    click(window, QStringLiteral("Label1"));
    click(window, QStringLiteral("Label2"));
    // Halfway across the gap between the two columns, at the height of the first button.
    clickAt(window, {(tiles.right() + buttons.left()) / 2, buttons.center().y()}); // between
    clickAt(window, {buttons.center().x(), buttons.top() - 3}); // between two rows
    clickAt(window, {window->width() - 2, window->height() - 2}); // the far corner
    EXPECT_EQ(viewOf(window), before);
    EXPECT_EQ(stateOf(window).pair(4).Attempts, 1u);
}

TEST_P(ExerciseWindowOfSet, greenTileStaysGreenAndAWhiteTilesButtonOnlyCounts)
{
    click(window, tile(2));
    // A second click on a picked tile does not unpick it.
    click(window, tile(2));
    EXPECT_EQ(colourAt(control(window, tile(2))), green);
    // The miss is charged to pair 5, whose button was clicked, and not to pair 2, whose tile is
    // green and stays so.
    click(window, button(5));
    EXPECT_TRUE(control(window, tile(5))->isVisible());
    EXPECT_TRUE(control(window, button(5))->isVisible());
    EXPECT_EQ(colourAt(control(window, tile(5))), white);
    EXPECT_EQ(colourAt(control(window, button(5))), white);
    EXPECT_EQ(colourAt(control(window, tile(2))), green);
    EXPECT_EQ(stateOf(window).pair(5).Attempts, 1u);
    EXPECT_EQ(stateOf(window).pair(2).Attempts, 0u);
    // A tile is given exactly the colour asked for: highlighted, its background is the whole
    // value 0x0000FF00.
    auto *greenTile = qobject_cast<QLabel *>(control(window, tile(2)));
    auto *whiteTile = qobject_cast<QLabel *>(control(window, tile(5)));
    // Reads the colour set in the label's palette rather than a drawn pixel, so the whole value
    // can be compared.
    const auto background = [](const QLabel *label) {
        return toBgrColour(label->palette().color(label->backgroundRole()));
    };
    EXPECT_EQ(background(greenTile), vbGreen);
    EXPECT_EQ(background(whiteTile), 0x00FFFFFFu);
    EXPECT_TRUE(WindowToolkit::labelVisible(greenTile));
}

TEST_P(ExerciseWindowOfSet, matchedPairLeavesAGapThatTakesNoClicks)
{
    const std::vector<QRect> places = placesOf(window);
    click(window, tile(1));
    click(window, button(1));
    expectPairGone(window, 1);
    // Its places now show the window's background and take no clicks.
    click(window, button(1));
    click(window, tile(1));
    // The one attempt is the match itself; the later click on the button's place added none.
    EXPECT_EQ(stateOf(window).pair(1).Attempts, 1u);
    EXPECT_EQ(placesOf(window), places) << "nothing moves into the gap";
}

// Room beyond the designed size neither moves nor stretches the controls.
TEST_P(ExerciseWindowOfSet, keepsEveryControlInPlaceWhenEnlargedOrMaximised)
{
    const std::vector<QRect> places = placesOf(window);
    window->resize(window->width() + 300, window->height() + 200);
    window->showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(placesOf(window), places);
}

TEST_P(ExerciseWindowOfSet, opensAtItsDesignedPlaceOnTheScreen)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        GTEST_SKIP() << "a Wayland compositor places every window itself";
    // As designed; under a window manager moved the least that keeps its title bar on screen.
    EXPECT_EQ(window->geometry(),
              movedInside(inPixels(GetParam().clientArea), window->windowHandle()->frameMargins(),
                          window->screen()->availableGeometry()));
}

// The window's name becomes the end of each test's name, so the names must differ from one another
// and hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(ExerciseWindow, ExerciseWindowOfSet, testing::ValuesIn(windowDesigns),
                         [](const testing::TestParamInfo<WindowDesign> &info) {
                             return info.param.window;
                         });

TEST(ExerciseWindowStacking, inForm1TheFirstRowLiesOverTheInstructions)
{
    // Label1 and Label2 reach 135 twips into the first row: 9 pixels at 96 dpi.
    Trainer trainer;
    QWidget *form1 = trainer.openSet(2);
    const QRect label1 = control(form1, QStringLiteral("Label1"))->geometry();
    const QRect label2 = control(form1, QStringLiteral("Label2"))->geometry();
    // Two pixels above the label's last row lies within the 9 pixels of overlap, so label and tile
    // both cover the point and the upper one gets the click. The tile of row 1 is that of pair 7,
    // Label9.
    clickAt(form1, {label1.center().x(), label1.bottom() - 2});
    EXPECT_EQ(colourAt(control(form1, tile(7))), green) << "the tile of row 1 took the click";
    clickAt(form1, {label2.center().x(), label2.bottom() - 2});
    // Pair 1's tile is white, so the click shows as one counted attempt and the button stays.
    EXPECT_EQ(stateOf(form1).pair(1).Attempts, 1u) << "Command1 took the click";
}

TEST(ExerciseWindowKeys, spaceAndEnterOnAFocusedButtonClickIt)
{
    Trainer trainer;
    QWidget *form1 = trainer.openSet(2);
    ASSERT_EQ(QApplication::focusWidget(), control(form1, button(1)));
    press(form1, Qt::Key_Space);
    EXPECT_EQ(stateOf(form1).pair(1).Attempts, 1u);
    press(form1, Qt::Key_Return);
    press(form1, Qt::Key_Enter, Qt::KeypadModifier);
    // Pair 1's tile is white all along, so each key counts a miss and leaves the button in place:
    // 1 from Space, then Return and the keypad's Enter make 3.
    EXPECT_EQ(stateOf(form1).pair(1).Attempts, 3u);

    // The focused button of a matched pair is hidden, and the focus moves on.
    click(form1, tile(1));
    // The click on the tile left the focus on Command1, so Space now chooses the right
    // translation.
    press(form1, Qt::Key_Space);
    expectPairGone(form1, 1);
    EXPECT_EQ(QApplication::focusWidget(), control(form1, button(2)));
}

TEST(ExerciseWindowKeys, spaceOnTheResultButtonDoesNothingUntilTheEnd)
{
    Trainer trainer;
    QWidget *form4 = trainer.openSet(1);
    ASSERT_EQ(QApplication::focusWidget(), control(form4, QStringLiteral("Command16")));
    // This window opens with the focus on the result button, so Space asks for a result while all
    // the pairs are still there.
    press(form4, Qt::Key_Space);
    EXPECT_FALSE(control(form4, QStringLiteral("Label18"))->isVisible());
    for (int k = 1; k <= PairCount; ++k) {
        click(form4, tile(k));
        click(form4, button(k));
    }
    // The clicked button of the last pair held the focus; as it goes, the focus moves on to
    // the next button in the window's order, round to the result button.
    EXPECT_EQ(QApplication::focusWidget(), control(form4, QStringLiteral("Command16")));
    press(form4, Qt::Key_Space);
    EXPECT_EQ(qobject_cast<QLabel *>(control(form4, QStringLiteral("Label18")))->text(), praise());
}

// Children click fast and a lot: input that arrives faster than the program takes it, and
// tens of thousands of wrong clicks.
TEST(Burst, clicksQueuedBeforeTheProgramTakesThemCountExactlyAsTheRulesSay)
{
    Trainer trainer;
    QWidget *form1 = trainer.openSet(2);
    click(form1, "Label5"); // pair 3 waits in green
    // The first click matches pair 3; the next two fall where its button was. Pair 5's tile
    // is white for three clicks, then green for the fourth, which matches.
    InputQueue burst;
    // Label7 is pair 5's tile. The three clicks before it are misses and the one after it matches,
    // which makes 4 attempts; the last click falls into the gap and is not counted.
    for (const char *name : {"Command3", "Command3", "Command3", "Command5", "Command5", "Command5",
                             "Label7", "Command5", "Command5"})
        burst.click(form1, name);
    burst.deliver();
    EXPECT_EQ(stateOf(form1).pair(3).Attempts, 1u);
    EXPECT_TRUE(stateOf(form1).pair(3).Matched);
    EXPECT_EQ(stateOf(form1).pair(5).Attempts, 4u);
    EXPECT_TRUE(stateOf(form1).pair(5).Matched);

    // Five presses of Space queued on the focused button of pair 1, its tile white.
    control(form1, "Command1")->setFocus();
    for (int i = 0; i < 5; ++i)
        burst.key(form1, Qt::Key_Space);
    burst.deliver();
    // The first delivery emptied the queue, so only the five presses are sent now, and each is a
    // miss.
    EXPECT_EQ(stateOf(form1).pair(1).Attempts, 5u);
}

TEST(Extremes, aSetFinishedAfterMoreWrongClicksThanSixteenBitsHoldTellsTheTrueTotal)
{
    Trainer trainer;
    QWidget *form5 = trainer.openSet(4);
    const QPoint button = control(form5, "Command1")->geometry().center();
    // 32768 is one more than a signed 16-bit number holds. Pair 1's tile stays white, so the
    // button is not hidden and every click is a miss.
    for (int i = 0; i < 32768; ++i)
        QTest::mouseClick(form5->windowHandle(), Qt::LeftButton, Qt::NoModifier, button);
    playPerfectly(form5);
    click(form5, "Command16");
    // 32768 misses and the 15 matches of the perfect run make 32783.
    EXPECT_EQ(qobject_cast<QLabel *>(control(form5, "Label18"))->text(), attemptsMessage(32783));
    // AttemptTotal stops at 32767, the largest signed 16-bit value, while the message above gives
    // the full count.
    EXPECT_EQ(stateOf(form5).AttemptTotal(), 32767);
}

TEST(ExerciseWindowBehindAnother, keepsItsColoursWhileAnotherWindowIsActive)
{
    Trainer trainer;
    QWidget *form1 = trainer.openSet(2);
    // Remembered before the other window takes the focus, so that both pictures are covered at the
    // same place.
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // The focus mark shows only in the active window; the rest must look the same.
    const auto withoutFocusMark = [&] {
        QImage shot = form1->grab().toImage();
        // Covers the focused control's whole rectangle, so its pixels are equal in both pictures.
        // The painter is a temporary and is finished before the picture is returned.
        QPainter(&shot).fillRect(focused->geometry(), Qt::magenta);
        return shot;
    };
    const QImage active = withoutFocusMark();

    QWidget otherProgram;
    otherProgram.setWindowTitle(QStringLiteral("another program"));
    otherProgram.setGeometry(0, 0, 200, 100);
    otherProgram.show();
    otherProgram.activateWindow();
    // Activation comes some time after it is asked for, so the second picture waits until the one
    // window has it and the other has lost it.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return otherProgram.isActiveWindow() && !form1->isActiveWindow(); }));
    const QImage inactive = withoutFocusMark();
    // The sizes must agree first, as the loops read both pictures at the coordinates of the first.
    ASSERT_EQ(inactive.size(), active.size());
    for (int y = 0; y < active.height(); ++y) {
        for (int x = 0; x < active.width(); ++x) {
            ASSERT_EQ(inactive.pixel(x, y), active.pixel(x, y))
                << "at " << x << "," << y << " of the window behind another, in device pixels";
        }
    }
}
