// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on small screens and behind a desktop panel. Run on the screens that need it:
// the offscreen platform given a screen size, or an X desktop whose window manager keeps
// windows out of a panel that these tests put along the bottom (TEST_PANEL_HEIGHT, in the
// screen's device pixels).
#include "design.h"
#include "desktoppanel.h"
#include "pupil.h"
#include "realinput.h"
#include "windowfit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Pupil;

namespace {

bool onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QRect workArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// A click as a pupil makes it where the control shows on the screen: through the X server,
// so that a panel or another window above the control would take it, or else delivered to
// the window at the control's place.
void clickWhereItShows(QWidget *control)
{
    QWidget *window = control->window();
    if (!onX()) {
        clickAt(window, control->geometry().center());
        return;
    }
    RealInput::clickAt(RealInput::centreOf(control));
}

void expectInside(QWidget *window, const QRect &area)
{
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame))
        << window->objectName().toStdString() << " at " << frame.x() << "," << frame.y() << " "
        << frame.width() << "x" << frame.height();
    for (QWidget *c : window->findChildren<QWidget *>()) {
        const QRect place(c->mapToGlobal(QPoint(0, 0)), c->size());
        EXPECT_TRUE(area.contains(place) && window->rect().contains(c->geometry()))
            << window->objectName().toStdString() << "." << c->objectName().toStdString();
    }
}

// Qt rounds a window's geometry from the X server's pixels to its own, at a scale that is no
// whole number, to the pixel either way.
int rounding(QWidget *window)
{
    const qreal scale = window->devicePixelRatioF();
    return scale == std::floor(scale) ? 0 : 1;
}

void expectNear(const QRect &actual, const QRect &expected, int slack)
{
    EXPECT_TRUE(std::abs(actual.left() - expected.left()) <= slack
                && std::abs(actual.top() - expected.top()) <= slack
                && std::abs(actual.right() - expected.right()) <= slack
                && std::abs(actual.bottom() - expected.bottom()) <= slack)
        << actual.x() << "," << actual.y() << " " << actual.width() << "x" << actual.height()
        << " instead of " << expected.x() << "," << expected.y() << " " << expected.width() << "x"
        << expected.height();
}

// The designed place and size where the window fits there; moved the least where it fits
// elsewhere; smaller by one factor, the largest that fits, where it is too large.
void expectDesignedOrFitted(QWidget *window, const QRect &designed, const QRect &area)
{
    const QMargins frame = window->windowHandle()->frameMargins();
    const QRect outer = designed.marginsAdded(frame);
    if (outer.width() <= area.width() && outer.height() <= area.height()) {
        expectNear(window->geometry(), movedInside(designed, frame, area), rounding(window));
        return;
    }
    const QSize size = window->size();
    const QSize room = area.size().shrunkBy(frame);
    EXPECT_TRUE(size.width() < designed.width() && size.height() < designed.height());
    EXPECT_TRUE(size.width() >= room.width() - 2 || size.height() >= room.height() - 2)
        << "the largest that fits: " << size.width() << "x" << size.height() << " in "
        << room.width() << "x" << room.height();
    const qreal scale = qreal(size.height()) / designed.height();
    EXPECT_NEAR(size.width(), designed.width() * scale, 2) << "one factor for both sides";
    QWidget *tile = control(window, "Label3");
    EXPECT_NEAR(tile->width(), pixels(0, 0, 3855, 495).width() * scale, 2);
    EXPECT_NEAR(tile->font().pointSizeF(), 14.25 * scale, 0.1);
}

class SmallScreen : public testing::Test
{
protected:
    void SetUp() override
    {
        const int panelHeight = qEnvironmentVariableIntValue("TEST_PANEL_HEIGHT");
        if (onX() && panelHeight > 0) {
            panel = panelAtTheBottom(panelHeight);
            ASSERT_TRUE(panel) << "xprop could not make the panel a dock with a strut";
            const int expected = QGuiApplication::primaryScreen()->geometry().height()
                - int(panelHeight / QGuiApplication::primaryScreen()->devicePixelRatio());
            EXPECT_LE(workArea().height(), expected) << "the window manager keeps the panel free";
        }
        trainer = std::make_unique<Trainer>();
    }

    std::unique_ptr<QWidget> panel;
    std::unique_ptr<Trainer> trainer;
};

} // namespace

TEST_F(SmallScreen, everyWindowShowsWholeInTheWorkAreaAndWorksByClicksWhereItsControlsShow)
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        GTEST_SKIP() << "a Wayland compositor places every window itself and tells no places";
    const QRect area = workArea();
    QWidget *menu = trainer->menu();
    expectInside(menu, area);
    const QSize designedMenu = menuClientSize();
    const QSize outer = designedMenu + menu->frameGeometry().size() - menu->size();
    if (outer.width() <= area.width() && outer.height() <= area.height())
        expectNear(QRect(QPoint(), menu->size()), QRect(QPoint(), designedMenu), rounding(menu));
    for (const WindowDesign &design : windowDesigns) {
        SCOPED_TRACE(design.window);
        clickWhereItShows(control(menu, menuButtonOfSet(design.set)));
        QWidget *window = trainer->window(design.window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        expectInside(window, area);
        expectDesignedOrFitted(window, inPixels(design.clientArea), area);

        // Pair 1 matched, then back to the menu, each by a click where its control shows.
        clickWhereItShows(control(window, "Label3"));
        clickWhereItShows(control(window, "Command1"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !control(window, "Command1")->isVisible(); }));
        EXPECT_FALSE(control(window, "Label3")->isVisible());
        clickWhereItShows(control(window, "Command17"));
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
        EXPECT_FALSE(window->isVisible());
    }
}

// Whatever a screen reports, at a scale factor it cannot show or a geometry across all of
// int, the fit stays whole numbers within Qt's sizes: a scale from the smallest to 1 and a
// window of at least a pixel (the sanitizer build reports any overflow on the way).
TEST(FitOnAnyScreen, staysWithinQtsSizesWhateverTheScreenReports)
{
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    const struct
    {
        const char *name;
        QRect screen, area;
        QMargins frame;
    } cases[] = {
        {"a screen across all of int", QRect(QPoint(least, least), QPoint(most, most)),
         QRect(QPoint(least, least), QPoint(most, most)), QMargins(4, 28, 4, 4)},
        {"an empty work area", QRect(0, 0, 1280, 1024), QRect(), QMargins(4, 28, 4, 4)},
        {"a work area of a pixel", QRect(0, 0, 1, 1), QRect(0, 0, 1, 1), QMargins(4, 28, 4, 4)},
        {"a frame of all of int", QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024),
         QMargins(most, most, least, least)},
        {"a screen at the far end", QRect(most - 10, most - 10, 10, 10),
         QRect(most - 10, most - 10, 10, 10), QMargins()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WindowFit fit = fitInto(designOfSet(1).clientArea, c.screen, c.area, c.frame);
        EXPECT_GE(fit.scale, smallestWindowScale);
        EXPECT_LE(fit.scale, 1);
        EXPECT_GE(fit.geometry.width(), 1);
        EXPECT_GE(fit.geometry.height(), 1);
        EXPECT_LE(fit.geometry.width(), 1 << 24);
        EXPECT_LE(fit.geometry.height(), 1 << 24);
    }
}
