// SPDX-License-Identifier: GPL-3.0-or-later
// Taps and clicks as a pupil gives them on KWin's Wayland: through KWin's fake input, to
// places on KWin's screen, where KWin places the windows and decides which one is under the
// finger or the pointer. Run on tools/kwin-desktop.sh; elsewhere they are skipped. X has no
// touch screen here (no /dev/uinput), so touch is tested on KWin alone.

#include "design.h"
#include "desktopanswer.h"
#include "fakeinput.h"
#include "pupil.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDevice>
#include <QLabel>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Pupil;

namespace {

// Where KWin shows the active window's surface, or moves it to (tools/kwin-window.sh).
QRect kwinWindow(const QStringList &arguments)
{
    return rectangleIn(desktopAnswer(QStringLiteral(KWIN_WINDOW), arguments, 4));
}

// A control's place on KWin's screen, its window being the active one: KWin's place of the
// window and the control's place in it, both in logical pixels.
QRect placeOnScreen(QWidget *control)
{
    QWidget *window = control->window();
    EXPECT_EQ(QApplication::activeWindow(), window);
    const QPoint surface = kwinWindow({QStringLiteral("place")}).topLeft();
    const QMargins frame = window->windowHandle()->frameMargins();
    return control->geometry().translated(surface + QPoint(frame.left(), frame.top()));
}

// Moves the active window so that its control has its middle at a place on the screen.
void moveSoThatItsMiddleIsAt(QWidget *control, QPoint place)
{
    const QMargins frame = control->window()->windowHandle()->frameMargins();
    const QPoint surface = place - control->geometry().center() - QPoint(frame.left(), frame.top());
    kwinWindow(
        {QStringLiteral("move"), QString::number(surface.x()), QString::number(surface.y())});
}

bool becomesActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Which windows the presses and releases reached, as the compositor sent them: seen before
// the program's own filters can keep any from the window's controls.
class InputRecorder : public QObject
{
public:
    InputRecorder() { qApp->installEventFilter(this); }
    std::vector<QWindow *> presses;
    int releases = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window || !event->spontaneous())
            return false;
        if (event->type() == QEvent::MouseButtonPress)
            presses.push_back(window);
        releases += event->type() == QEvent::MouseButtonRelease;
        return false;
    }
};

// A double-click time long enough for a busy machine to show a window between the two
// presses.
constexpr int slowHandsInterval = 1500;

// A finger's tap, or the pointer moved there and clicked.
enum class Input { Touch, Pointer };

std::string nameOf(const testing::TestParamInfo<Input> &input)
{
    return input.param == Input::Touch ? "touch" : "pointer";
}

class TouchTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const std::string reason = FakeInput::unavailable(); !reason.empty())
            GTEST_SKIP() << reason;
        // Away from every window: a window that KWin moves under a pointer at rest is not
        // told where the pointer now is in it, so each test reaches a control by a move.
        FakeInput::moveTo({0, 0});
        trainer = std::make_unique<Trainer>();
        // The compositor offers the program's seat touch once a touch device is there.
        ASSERT_TRUE(QTest::qWaitFor([] {
            const auto devices = QInputDevice::devices();
            return std::any_of(devices.begin(), devices.end(), [](const QInputDevice *device) {
                return device->type() == QInputDevice::DeviceType::TouchScreen;
            });
        })) << "the program was offered no touch screen";
        recorder = std::make_unique<InputRecorder>();
    }

    QWidget *menu() { return trainer->menu(); }
    QWidget *set1() { return trainer->window(designOfSet(1).window); }
    QWidget *setButton() { return control(menu(), menuButtonOfSet(1)); }
    QWidget *firstTile() { return control(set1(), QStringLiteral("Label3")); }

    void give(Input input, QPoint place)
    {
        if (input == Input::Touch) {
            FakeInput::tap(place);
        } else {
            FakeInput::moveTo(place);
            FakeInput::click();
        }
        ++m_given;
    }

    // A tap on a control of the active window, once the guard takes no press for the second
    // half of the click that showed it.
    void tap(QWidget *c)
    {
        ASSERT_TRUE(QTest::qWaitFor([] { return !doubleClickGuardWaiting(); }, 10000));
        give(Input::Touch, placeOnScreen(c).center());
    }

    // Waits until the program has had every press and release given so far.
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return int(recorder->presses.size()) >= m_given && recorder->releases >= m_given;
        })) << "the program did not get every press and release";
    }

    QWidget *openSet1()
    {
        tap(setButton());
        EXPECT_TRUE(becomesActive(set1()));
        return set1();
    }

    void returnToMenu()
    {
        tap(control(set1(), QStringLiteral("Command17")));
        EXPECT_TRUE(becomesActive(menu()));
    }

    std::unique_ptr<Trainer> trainer;
    std::unique_ptr<InputRecorder> recorder;

private:
    int m_given = 0;
};

// The same by touch and with the pointer, with a double-click time long enough for a second
// press to come in time after a window is shown.
class TouchOrPointerTest : public TouchTest, public testing::WithParamInterface<Input>
{
    const DoubleClickTime m_slowHands {slowHandsInterval};
};

INSTANTIATE_TEST_SUITE_P(Input, TouchOrPointerTest, testing::Values(Input::Touch, Input::Pointer),
                         nameOf);

} // namespace

TEST_F(TouchTest, aSetPlayedByTapsAloneEndsInPraise)
{
    QWidget *exercise = openSet1();
    for (int k = 1; k <= PairCount; ++k) {
        SCOPED_TRACE(k);
        QWidget *tile = control(exercise, QStringLiteral("Label%1").arg(k + 2));
        tap(tile);
        ASSERT_TRUE(QTest::qWaitFor([&] { return stateOf(exercise).pair(k).Highlighted; }));
        tap(control(exercise, QStringLiteral("Command%1").arg(k)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tile->isVisible(); }));
    }
    auto *panel = qobject_cast<QLabel *>(control(exercise, QStringLiteral("Label18")));
    tap(control(exercise, QStringLiteral("Command16")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->isVisible(); }));
    EXPECT_EQ(panel->text(), praise());
}

// KWin puts each window where it put it before; the menu is moved so that its set button
// lies over the place where the set's first tile comes.
TEST_P(TouchOrPointerTest, doubleTapOnASetButtonOverTheSetsFirstTileChangesNothingInTheSet)
{
    openSet1();
    const QPoint tile = placeOnScreen(firstTile()).center();
    returnToMenu();
    ASSERT_TRUE(QTest::qWaitFor([] { return !doubleClickGuardWaiting(); }, 10000));
    moveSoThatItsMiddleIsAt(setButton(), tile);
    ASSERT_TRUE(placeOnScreen(setButton()).contains(tile)) << "KWin did not move the menu";

    QElapsedTimer clock;
    clock.start();
    give(GetParam(), tile);
    ASSERT_TRUE(becomesActive(set1()));
    give(GetParam(), tile);
    settle();
    ASSERT_LT(clock.elapsed(), slowHandsInterval) << "too slow for a double tap";
    ASSERT_TRUE(placeOnScreen(firstTile()).contains(tile)) << "the tile was not under the tap";
    ASSERT_EQ(recorder->presses.back(), set1()->windowHandle()) << "the second press reached it";
    expectNoPairTouched(set1());

    // Once the double-click time is over, the same place acts.
    ASSERT_TRUE(QTest::qWaitFor([] { return !doubleClickGuardWaiting(); }, 10000));
    give(GetParam(), tile);
    EXPECT_TRUE(QTest::qWaitFor([this] { return stateOf(set1()).pair(1).Highlighted; }));
}

// The return button, and then the menu's set button 200 pixels above it, within the
// double-click time. The pointer has travelled from one to the other: two clicks, and the set
// opens. A finger leaves no such trace, and on Wayland nothing tells where the two windows
// stand: the second tap is taken for a double tap's and does nothing, and the menu waits for
// the next, also where the pointer rests on the return button, as a touch laptop's may.
TEST_P(TouchOrPointerTest, returnAndThenTheSetButtonFarAwayOpensTheSetOnlyWithThePointer)
{
    const QPoint setButtonPlace = placeOnScreen(setButton()).center();
    openSet1();
    QWidget *returnButton = control(set1(), QStringLiteral("Command17"));
    moveSoThatItsMiddleIsAt(returnButton, setButtonPlace + QPoint(0, 200));
    const QPoint returnPlace = placeOnScreen(returnButton).center();
    ASSERT_EQ(returnPlace, setButtonPlace + QPoint(0, 200)) << "KWin did not move the set";
    ASSERT_TRUE(QTest::qWaitFor([] { return !doubleClickGuardWaiting(); }, 10000));
    FakeInput::moveTo(returnPlace);

    QElapsedTimer clock;
    clock.start();
    give(GetParam(), returnPlace);
    ASSERT_TRUE(becomesActive(menu()));
    give(GetParam(), setButtonPlace);
    settle();
    ASSERT_LT(clock.elapsed(), slowHandsInterval) << "too slow for a double click";
    ASSERT_EQ(recorder->presses.back(), menu()->windowHandle()) << "the second press reached it";
    if (GetParam() == Input::Pointer) {
        EXPECT_TRUE(becomesActive(set1()));
        return;
    }
    ASSERT_TRUE(placeOnScreen(setButton()).contains(setButtonPlace));
    EXPECT_EQ(visibleWindows(), std::vector<QWidget *> {menu()});
    tap(setButton());
    EXPECT_TRUE(becomesActive(set1())) << "the menu took no tap after";
}
