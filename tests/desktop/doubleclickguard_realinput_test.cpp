// SPDX-License-Identifier: GPL-3.0-or-later
// Double clicks and wandering presses as a pupil gives them on a real desktop: input sent
// through the X server, windows placed, framed and activated by the window manager. Run on
// an X desktop of their own (tools/x-desktop.sh); elsewhere they are skipped.

#include "design.h"
#include "pupil.h"
#include "realinput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Pupil;
namespace Real = RealInput;

namespace {

// Which windows the presses reached, as the X server sent them: seen before the program's
// own filters can keep any from the window's controls.
class PressRecorder : public QObject
{
public:
    PressRecorder() { qApp->installEventFilter(this); }
    std::vector<QWindow *> windows;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && event->spontaneous()) {
            if (auto *window = qobject_cast<QWindow *>(watched))
                windows.push_back(window);
        }
        return false;
    }
};

class RealInputTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Real::available())
            GTEST_SKIP() << "needs an X desktop: tools/x-desktop.sh";
        trainer = std::make_unique<Trainer>();
        ASSERT_TRUE(Real::waitUntilActive(menu()));
        // After the program's own filters, so as to see the presses first.
        presses = std::make_unique<PressRecorder>();
    }

    QWidget *menu() { return trainer->menu(); }
    QWidget *window(const char *name) { return trainer->window(name); }

    // Two clicks at one place, the second as soon as the window that the first one may
    // show is on the screen, as a double click's second press comes.
    void doubleClickAt(QPoint place, QWidget *shown = nullptr)
    {
        QElapsedTimer clock;
        clock.start();
        Real::clickAt(place);
        if (shown) {
            ASSERT_TRUE(
                QTest::qWaitFor([shown] { return shown->windowHandle()->isExposed(); }, 1000));
        }
        QTest::qWait(40);
        Real::click();
        Real::settle();
        ASSERT_LT(clock.elapsed(), QGuiApplication::styleHints()->mouseDoubleClickInterval())
            << "the desktop took too long to show the window for a double click";
    }

    QWidget *openSet(const QString &menuButton, const char *windowName)
    {
        Real::clickAt(Real::centreOf(control(menu(), menuButton)));
        QWidget *exercise = window(windowName);
        EXPECT_TRUE(Real::waitUntilActive(exercise));
        return exercise;
    }

    void returnToMenu(QWidget *exercise)
    {
        Real::clickAt(Real::centreOf(control(exercise, "Command17")));
        EXPECT_TRUE(Real::waitUntilActive(menu()));
    }

    // Places the hidden menu so that its control has its middle at a place on the screen.
    void placeMenu(const char *controlName, QPoint place)
    {
        const QRect inMenu = control(menu(), controlName)->geometry();
        menu()->setGeometry(QRect(place - inMenu.center(), menu()->size()));
    }

    // Places the hidden menu in the corner of the screen farthest from a place, so that
    // nothing of the program is under that place once the window shown there hides.
    void placeMenuAwayFrom(QPoint place)
    {
        const QRect screen = menu()->screen()->geometry();
        const QPoint farCorner(place.x() < screen.center().x() ? screen.right() : 0,
                               place.y() < screen.center().y() ? screen.bottom() : 0);
        menu()->move(farCorner.x() ? screen.right() - menu()->width() - 20 : 20,
                     farCorner.y() ? screen.bottom() - menu()->height() - 40 : 20);
    }

    std::unique_ptr<Trainer> trainer;
    std::unique_ptr<PressRecorder> presses;
};

} // namespace

TEST_F(RealInputTest, doubleClickOnReturnOverTheFinishButtonLeavesTheProgramRunningOnTheMenu)
{
    for (const WindowDesign &design : windowDesigns) {
        SCOPED_TRACE(design.window);
        QWidget *exercise = openSet(menuButtonOfSet(design.set), design.window);
        const QPoint returnButton = Real::centreOf(control(exercise, "Command17"));
        // Where the window manager put the menu, or else where the finish button is under
        // the return button.
        if (!Real::placeOnScreen(control(menu(), "Command5")).contains(returnButton))
            placeMenu("Command5", returnButton);

        const int exitCode =
            runUntilTheProgramEnds([&] { doubleClickAt(returnButton, menu()); }, 500);
        ASSERT_TRUE(Real::placeOnScreen(control(menu(), "Command5")).contains(returnButton))
            << "the finish button was not under the return button";
        ASSERT_FALSE(presses->windows.empty());
        EXPECT_EQ(presses->windows.back(), menu()->windowHandle())
            << "the second press reached the menu";
        EXPECT_NE(exitCode, 0) << "the program ended";
        ASSERT_EQ(visibleWindows(), std::vector<QWidget *> {menu()});
        ASSERT_TRUE(Real::waitUntilActive(menu()));
    }
}

TEST_F(RealInputTest, doubleClickOnASetButtonOverATileOrATranslationChangesNothingInTheSet)
{
    QWidget *form1 = openSet("Command1", "Form1");
    for (const char *under : {"Label3", "Command5"}) {
        SCOPED_TRACE(under);
        const QPoint place = Real::centreOf(control(form1, under));
        placeMenu("Command1", place);
        returnToMenu(form1);
        const QString focused = form1->focusWidget()->objectName();

        doubleClickAt(place, form1);
        ASSERT_TRUE(Real::waitUntilActive(form1));
        ASSERT_EQ(presses->windows.back(), form1->windowHandle()) << "the second press reached it";
        expectNoPairTouched(form1);
        EXPECT_EQ(colourAt(control(form1, "Label3")), QColor(Qt::white));
        EXPECT_EQ(form1->focusWidget()->objectName(), focused) << "the focus stays";
    }
}

TEST_F(RealInputTest, doubleClickInsideOneWindowIsStillTwoClicks)
{
    QWidget *form1 = openSet("Command1", "Form1");
    doubleClickAt(Real::centreOf(control(form1, "Command2"))); // its tile is white
    EXPECT_EQ(stateOf(form1).pair(2).Attempts, 2u);
    doubleClickAt(Real::centreOf(control(form1, "Label3")));
    EXPECT_TRUE(stateOf(form1).pair(1).Highlighted);
    doubleClickAt(Real::centreOf(control(form1, "Command1"))); // matched, then the gap
    EXPECT_TRUE(stateOf(form1).pair(1).Matched);
    EXPECT_EQ(stateOf(form1).pair(1).Attempts, 1u);
}

TEST_F(RealInputTest, pressesLaterOrElsewhereAfterASwitchActAtOnce)
{
    QWidget *form1 = openSet("Command1", "Form1");
    const QPoint tile1 = Real::centreOf(control(form1, "Label3"));
    const QPoint tile2 = Real::centreOf(control(form1, "Label4"));
    placeMenu("Command1", tile1);
    returnToMenu(form1);

    // Elsewhere: the next tile, at once.
    Real::clickAt(tile1);
    ASSERT_TRUE(QTest::qWaitFor([form1] { return form1->windowHandle()->isExposed(); }, 1000));
    Real::clickAt(tile2);
    EXPECT_TRUE(stateOf(form1).pair(2).Highlighted);
    EXPECT_FALSE(stateOf(form1).pair(1).Highlighted);

    // Later: the same place, once a double click's time has passed.
    ASSERT_TRUE(Real::waitUntilActive(form1));
    placeMenu("Command1", tile1);
    returnToMenu(form1);
    Real::clickAt(tile1);
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    Real::clickAt(tile1);
    EXPECT_TRUE(stateOf(form1).pair(1).Highlighted);
}

// What Qt does for a press and a release on one window: a click only where both fall on
// the same control.
TEST_F(RealInputTest, pressAndReleaseOnTwoControlsOfAWindowClickNothing)
{
    const std::pair<const char *, const char *> wanderings[] = {
        {"Command2", "Command3"}, // translations
        {"Label3", "Label4"}, // tiles
        {"Label3", "Command1"}, // a tile, then its translation
    };
    QWidget *form1 = openSet("Command1", "Form1");
    for (const auto &[pressed, released] : wanderings) {
        SCOPED_TRACE(std::string(pressed) + " to " + released);
        Real::moveTo(Real::centreOf(control(form1, pressed)));
        Real::press();
        Real::moveTo(Real::centreOf(control(form1, released)));
        Real::release();
        Real::settle();
        expectNoPairTouched(form1);
    }
    returnToMenu(form1);
    Real::moveTo(Real::centreOf(control(menu(), "Command1")));
    Real::press();
    Real::moveTo(Real::centreOf(control(menu(), "Command2")));
    Real::release();
    Real::settle();
    EXPECT_EQ(visibleWindows(), std::vector<QWidget *> {menu()});
}

TEST_F(RealInputTest, pressOnATileReleasedOverTheMenuAfterAKeyLeftTheSetClicksNothing)
{
    QWidget *form4 = openSet("Command3", "Form4"); // the focus starts on Command16
    Real::key(Qt::Key_Tab);
    Real::settle();
    ASSERT_EQ(form4->focusWidget()->objectName(), "Command17");
    // The menu comes back with its first set's button over the tile.
    const QPoint tile = Real::centreOf(control(form4, "Label3"));
    placeMenu("Command3", tile);

    const int exitCode = runUntilTheProgramEnds(
        [&] {
            Real::moveTo(tile);
            Real::press();
            Real::key(Qt::Key_Space);
            EXPECT_TRUE(Real::waitUntilActive(menu()));
            Real::release();
            Real::settle();
        },
        500);
    EXPECT_NE(exitCode, 0);
    EXPECT_EQ(visibleWindows(), std::vector<QWidget *> {menu()});
    EXPECT_FALSE(stateOf(form4).pair(1).Highlighted) << "the tile took the release";
    EXPECT_TRUE(Real::placeOnScreen(control(menu(), "Command3")).contains(tile));
}

TEST_F(RealInputTest, pressOnASetButtonReleasedOverTheSetAfterAKeyOpenedItClicksNothing)
{
    QWidget *form1 = openSet("Command1", "Form1");
    const QPoint tile = Real::centreOf(control(form1, "Label3"));
    placeMenu("Command1", tile);
    returnToMenu(form1);

    Real::moveTo(tile);
    Real::press(); // the set button takes the focus
    Real::key(Qt::Key_Space);
    ASSERT_TRUE(Real::waitUntilActive(form1));
    Real::release();
    Real::settle();
    EXPECT_FALSE(stateOf(form1).pair(1).Highlighted) << "the tile took the release";
}

// A key between a press and the window it shows: the window follows the key, not the press,
// and a click there at once is a click, even at the place of that press.
TEST_F(RealInputTest, clickJustAfterAKeyOpenedASetActsAtThePlaceOfThePressBeforeTheKey)
{
    QWidget *form1 = openSet("Command1", "Form1");
    const QPoint tile = Real::centreOf(control(form1, "Label3"));
    placeMenu("Command1", tile);
    returnToMenu(form1);

    QElapsedTimer clock;
    Real::moveTo(tile);
    clock.start();
    Real::press();
    Real::settle();
    Real::key(Qt::Key_Space);
    ASSERT_TRUE(Real::waitUntilActive(form1));
    Real::release(); // over another window than its press: it clicks nothing
    Real::click();
    Real::settle();
    ASSERT_LT(clock.elapsed(), QGuiApplication::styleHints()->mouseDoubleClickInterval())
        << "the desktop took too long to show the window for a double click";
    EXPECT_TRUE(stateOf(form1).pair(1).Highlighted) << "the click on the tile was kept from it";
}

// Under the window manager a window shown becomes active a little later. A pupil's click
// cannot come sooner than the window is on the screen; the fastest one still moves the
// focus mark to the button clicked.
TEST_F(RealInputTest, clickOnTheMenuAsSoonAsItIsOnTheScreenTakesTheFocusWithIt)
{
    QWidget *form2 = openSet("Command2", "Form2");
    Real::moveTo(Real::centreOf(control(menu(), "Command1")));
    Real::closeWindow(form2);
    ASSERT_TRUE(QTest::qWaitFor([this] { return menu()->isVisible(); }, 1000));
    // From here on the program hears nothing until the click is on its way.
    QElapsedTimer clock;
    clock.start();
    while (!Real::viewable(menu()) && clock.elapsed() < 2000) { }
    Real::click();
    Real::settle();
    QWidget *form1 = window("Form1");
    ASSERT_TRUE(Real::waitUntilActive(form1));
    returnToMenu(form1);
    EXPECT_TRUE(control(menu(), "Command1")->hasFocus());
}

// The second press of a double click on the return button falls on the bare desktop, where
// the window manager takes the activation from every window: the menu shown by the first
// click is active after it all the same, and takes keys at once.
TEST_F(RealInputTest, doubleClickOnReturnWhoseSecondPressHitsTheDesktopLeavesTheMenuActive)
{
    QWidget *exercise = openSet(menuButtonOfSet(1), designOfSet(1).window);
    const QPoint returnButton = Real::centreOf(control(exercise, "Command17"));
    placeMenuAwayFrom(returnButton);
    doubleClickAt(returnButton, menu());
    ASSERT_FALSE(Real::placeOnScreen(menu()).contains(returnButton))
        << "the menu was under the return button";
    EXPECT_EQ(presses->windows.back(), exercise->windowHandle())
        << "the second press reached a window of the program";
    ASSERT_TRUE(Real::waitUntilActive(menu())) << "the menu is not active";
    Real::key(Qt::Key_Space);
    EXPECT_TRUE(Real::waitUntilActive(exercise)) << "the menu did not take the key";
}

// The double-click time of a desktop set for quick hands.
constexpr int quickHandsInterval = 80;

// Qt on X tells the program that none of its windows has the focus a tenth of a second after
// the X server has taken the focus away, in case it comes back at once. Where the double-click
// time is shorter than that, the loss of the focus to a second press on the bare desktop is
// told only after the double-click time, as a slow desktop tells it late: the menu shown by
// the first click is active after it all the same.
TEST_F(RealInputTest,
       doubleClickOnReturnWhoseDesktopPressIsToldAfterTheDoubleClickTimeLeavesTheMenuActive)
{
    constexpr int focusLossDelay = 100;
    const DoubleClickTime quickHands(quickHandsInterval);
    QWidget *exercise = openSet(menuButtonOfSet(1), designOfSet(1).window);
    const QPoint returnButton = Real::centreOf(control(exercise, "Command17"));
    placeMenuAwayFrom(returnButton);
    // The guard may look for the focus no sooner than the double-click time and Qt's delay
    // after the menu is shown, less the twentieth by which Qt lets a timer come early. A run
    // says something only where the loss was told before then; on a desktop too busy to tell
    // it in time the double click is given again.
    bool toldBeforeTheGuardLooks = false;
    for (int attempt = 1; attempt <= 5 && !toldBeforeTheGuardLooks; ++attempt) {
        if (attempt > 1)
            exercise = openSet(menuButtonOfSet(1), designOfSet(1).window);
        QTimer guardNotYet;
        guardNotYet.setSingleShot(true);
        guardNotYet.setTimerType(Qt::PreciseTimer);
        guardNotYet.start((quickHandsInterval + focusLossDelay) * 19 / 20 - 2);
        bool told = false;
        const QObject listening;
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &listening,
                         [&](QWindow *focus) {
                             if (focus || told)
                                 return;
                             told = true;
                             toldBeforeTheGuardLooks = guardNotYet.isActive();
                         });
        Real::clickAt(returnButton);
        ASSERT_TRUE(Real::waitUntilActive(menu()));
        Real::click(); // on the desktop, still within the double-click time
        Real::settle();
        ASSERT_FALSE(Real::placeOnScreen(menu()).contains(returnButton))
            << "the menu was under the return button";
        EXPECT_EQ(presses->windows.back(), exercise->windowHandle())
            << "the second press reached a window of the program";
        ASSERT_TRUE(QTest::qWaitFor([&] { return told; }, 2000))
            << "the press on the desktop took the focus from no window";
    }
    ASSERT_TRUE(toldBeforeTheGuardLooks) << "the desktop never told the loss of the focus in time";
    ASSERT_TRUE(Real::waitUntilActive(menu())) << "the menu is not active";
    Real::key(Qt::Key_Space);
    EXPECT_TRUE(Real::waitUntilActive(exercise)) << "the menu did not take the key";
}
