// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a classroom's screens: a laptop, and a projector beside it that the teacher
// drags the menu onto and unplugs again. Windows dragged by their title bars with the real
// pointer, moved by the window manager; screens unplugged through RandR. Run on an X desktop
// of their own (tools/x-desktop.sh), with two monitors (X_DESKTOP_MONITORS) for those that
// need them; elsewhere they are skipped. They work in the server's pixels: unscaled.
#include "design.h"
#include "pupil.h"
#include "realinput.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using namespace Pupil;
namespace Real = RealInput;

namespace {

// The screen beside the primary one, the laptop's: the projector.
QScreen *projector()
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen())
            return screen;
    }
    return nullptr;
}

QScreen *laptop()
{
    return QGuiApplication::primaryScreen();
}

// A monitor plugged out and in again as RandR has it, through the xrandr tool; its place
// and size in millimetres as the screen had them.
class Unplugged
{
public:
    explicit Unplugged(QScreen *screen)
        : m_name(screen->name())
        , m_geometry(screen->geometry())
        , m_millimetres(screen->physicalSize().toSize())
    {
        m_ok = QProcess::execute(QStringLiteral("xrandr"), {"--delmonitor", m_name}) == 0
            && QTest::qWaitFor([] { return QGuiApplication::screens().size() == 1; });
    }
    ~Unplugged()
    {
        const QString monitor = QStringLiteral("%1/%2x%3/%4+%5+%6")
                                    .arg(m_geometry.width())
                                    .arg(m_millimetres.width())
                                    .arg(m_geometry.height())
                                    .arg(m_millimetres.height())
                                    .arg(m_geometry.x())
                                    .arg(m_geometry.y());
        QProcess::execute(QStringLiteral("xrandr"), {"--setmonitor", m_name, monitor, "none"});
        EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::screens().size() == 2; }))
            << "the projector did not come back";
    }
    Unplugged(const Unplugged &) = delete;
    Unplugged &operator=(const Unplugged &) = delete;

    bool ok() const { return m_ok; }

private:
    QString m_name;
    QRect m_geometry;
    QSize m_millimetres;
    bool m_ok = false;
};

// Where a set's window stands when it opens on a screen: its designed place measured from the
// screen's corner, moved the least that brings its frame into the screen's work area.
QRect designedPlaceOn(const QWidget *window, int set, const QScreen *screen)
{
    const QRect designed =
        inPixels(designOfSet(set).clientArea).translated(screen->geometry().topLeft());
    return movedInside(designed, window->windowHandle()->frameMargins(),
                       screen->availableGeometry());
}

class ClassroomScreens : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!Real::available())
            GTEST_SKIP() << "needs an X desktop: tools/x-desktop.sh";
        trainer = std::make_unique<Trainer>();
        ASSERT_TRUE(Real::waitUntilActive(menu()));
    }

    QWidget *menu() { return trainer->menu(); }

    QWidget *openSet(int set)
    {
        Real::clickAt(Real::centreOf(control(menu(), menuButtonOfSet(set))));
        QWidget *exercise = trainer->window(designOfSet(set).window);
        EXPECT_TRUE(Real::waitUntilActive(exercise));
        return exercise;
    }

    void returnToMenu(QWidget *exercise)
    {
        Real::clickAt(Real::centreOf(control(exercise, "Command17")));
        EXPECT_TRUE(Real::waitUntilActive(menu()));
    }

    // Drags the window by the middle of its title bar, as a pupil does, until its frame's
    // top-left corner would be at `corner`, and returns where the window manager left it.
    static QPoint drag(QWidget *window, QPoint corner)
    {
        const QRect frame = window->frameGeometry();
        const QPoint grip(frame.center().x(),
                          frame.top() + window->windowHandle()->frameMargins().top() / 2);
        const QPoint end = grip + corner - frame.topLeft();
        Real::moveTo(grip);
        Real::press();
        Real::settle();
        constexpr int steps = 12;
        for (int step = 1; step <= steps; ++step) {
            Real::moveTo(grip + (end - grip) * step / steps);
            Real::settle();
        }
        Real::release();
        Real::settle();
        // Where it ended is for the caller to check.
        (void)QTest::qWaitFor(
            [&] {
                Real::settle();
                return window->frameGeometry().topLeft() == corner;
            },
            1000);
        return window->frameGeometry().topLeft();
    }

    std::unique_ptr<Trainer> trainer;
};

} // namespace

TEST_F(ClassroomScreens,
       aSetOpenedFromTheMenuOnTheProjectorShowsThereAsDesignedAndTheMenuComesBackThere)
{
    QScreen *beside = projector();
    if (!beside)
        GTEST_SKIP() << "needs a second screen: X_DESKTOP_MONITORS";
    const QPoint dragged = drag(menu(), beside->geometry().topLeft() + QPoint(200, 150));
    ASSERT_EQ(QGuiApplication::screenAt(menu()->frameGeometry().center()), beside)
        << "the menu was dragged to " << text(dragged);

    QWidget *form1 = openSet(2);
    EXPECT_EQ(text(form1->geometry()), text(designedPlaceOn(form1, 2, beside)));

    returnToMenu(form1);
    EXPECT_EQ(text(menu()->frameGeometry().topLeft()), text(dragged));
}

// A window that the pupil has moved comes back where it was left.
struct Moved
{
    const char *name;
    int set; // the set of the window dragged; none for the menu
};

void PrintTo(const Moved &moved, std::ostream *out)
{
    *out << moved.name;
}

class MovedWindow : public ClassroomScreens, public testing::WithParamInterface<Moved>
{
};

TEST_P(MovedWindow, comesBackWhereThePupilLeftIt)
{
    const int set = GetParam().set;
    QWidget *window = set ? openSet(set) : menu();
    const QRect area = laptop()->availableGeometry();
    const QPoint dragged = drag(
        window, area.topLeft() + QPoint(60, area.height() - window->frameGeometry().height() - 40));

    if (set) {
        returnToMenu(window);
        openSet(set);
    } else {
        returnToMenu(openSet(2));
    }
    EXPECT_EQ(text(window->frameGeometry().topLeft()), text(dragged));
}

INSTANTIATE_TEST_SUITE_P(OnOneScreen, MovedWindow,
                         testing::Values(Moved {"theMenu", 0}, Moved {"aSet", 2}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ClassroomScreens, aSetLeftOnTheProjectorComesBackWholeOnTheLaptopOnceTheProjectorIsGone)
{
    QScreen *beside = projector();
    if (!beside)
        GTEST_SKIP() << "needs a second screen: X_DESKTOP_MONITORS";
    QWidget *form1 = openSet(2);
    drag(form1, beside->geometry().topLeft() + QPoint(150, 30));
    ASSERT_EQ(QGuiApplication::screenAt(form1->frameGeometry().center()), beside);
    returnToMenu(form1);

    const Unplugged unplugged(beside);
    ASSERT_TRUE(unplugged.ok()) << "xrandr could not unplug the projector";
    openSet(2);
    EXPECT_TRUE(laptop()->availableGeometry().contains(form1->frameGeometry()))
        << "at " << text(form1->frameGeometry());
}

TEST_F(ClassroomScreens, aSetThePupilHasNotMovedFollowsTheMenuToTheProjector)
{
    QScreen *beside = projector();
    if (!beside)
        GTEST_SKIP() << "needs a second screen: X_DESKTOP_MONITORS";
    returnToMenu(openSet(2));
    drag(menu(), beside->geometry().topLeft() + QPoint(200, 150));

    QWidget *form1 = openSet(2);
    EXPECT_EQ(text(form1->geometry()), text(designedPlaceOn(form1, 2, beside)));
}

TEST_F(ClassroomScreens, theMenuLeftOnTheProjectorComesBackWholeOnTheLaptopOnceTheProjectorIsGone)
{
    QScreen *beside = projector();
    if (!beside)
        GTEST_SKIP() << "needs a second screen: X_DESKTOP_MONITORS";
    drag(menu(), beside->geometry().topLeft() + QPoint(200, 150));
    QWidget *form1 = openSet(2);
    drag(form1, laptop()->geometry().topLeft() + QPoint(100, 30));

    const Unplugged unplugged(beside);
    ASSERT_TRUE(unplugged.ok()) << "xrandr could not unplug the projector";
    returnToMenu(form1);
    EXPECT_TRUE(laptop()->availableGeometry().contains(menu()->frameGeometry()))
        << "at " << text(menu()->frameGeometry());
}

// The pupil is at the projector, with a set dragged there, and the menu stands where no
// screen is any more, as where a screen was taken away or made smaller: it comes back whole
// on the projector, where the pupil left the set.
TEST_F(ClassroomScreens, theMenuWhosePlaceLiesOnNoScreenComesBackOnTheScreenOfTheSetLeft)
{
    QScreen *beside = projector();
    if (!beside)
        GTEST_SKIP() << "needs a second screen: X_DESKTOP_MONITORS";
    QWidget *form1 = openSet(2);
    drag(form1, beside->geometry().topLeft() + QPoint(150, 30));
    ASSERT_EQ(QGuiApplication::screenAt(form1->frameGeometry().center()), beside);
    const QPoint nowhere(beside->geometry().left(), beside->geometry().bottom() + 400);
    menu()->move(nowhere);
    ASSERT_EQ(QGuiApplication::screenAt(menu()->frameGeometry().center()), nullptr);

    returnToMenu(form1);
    EXPECT_TRUE(beside->availableGeometry().contains(menu()->frameGeometry()))
        << "at " << text(menu()->frameGeometry()) << ", not on the projector, at "
        << text(beside->availableGeometry());
}
