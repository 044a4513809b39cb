// SPDX-License-Identifier: GPL-3.0-or-later
// The windows resized by a Wayland compositor: on sway (tools/wayland-desktop.sh, floating
// windows), each window is made smaller and larger through sway's own command, as a pupil's
// drag of its border or a tiling layout would, and drawn at the scale the new size leaves
// room for. Elsewhere they are skipped.
#include "design.h"
#include "pupil.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace Pupil;

namespace {

void swaymsg(const QStringList &arguments)
{
    QProcess sway;
    sway.start(QStringLiteral("swaymsg"), arguments);
    if (!sway.waitForFinished(5000) || sway.exitCode() != 0)
        ADD_FAILURE() << "swaymsg " << arguments.join(' ').toStdString() << " failed";
}

// Counts the update requests of a window. On Wayland Qt delivers one when no frame is waiting
// for the compositor's answer, or when an answer comes: the second after a request is the
// answer to the window's last frame.
class UpdateRequests : public QObject
{
public:
    explicit UpdateRequests(QWindow *window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }
    ~UpdateRequests() override { m_window->removeEventFilter(this); }
    UpdateRequests(const UpdateRequests &) = delete;
    UpdateRequests &operator=(const UpdateRequests &) = delete;

    // Waits until the compositor has answered the window's last frame, and so has taken it.
    bool lastFrameAnswered()
    {
        for (int request = 0; request < 2; ++request) {
            const int before = m_count;
            m_window->requestUpdate();
            if (!QTest::qWaitFor([&] { return m_count > before; }))
                return false;
        }
        return true;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        m_count += event->type() == QEvent::UpdateRequest;
        return false;
    }

private:
    QWindow *m_window;
    int m_count = 0;
};

// Asks sway to give the program's shown window this size, frame and all, and waits until the
// window has it and sway has taken its frame of that size: a resize asked sooner would be
// undone as that frame came in, as a floating window's resize of itself.
bool resizedBySway(QWidget *window, QSize size)
{
    swaymsg({QStringLiteral("[pid=%1] resize set width %2 px height %3 px")
                 .arg(QApplication::applicationPid())
                 .arg(size.width())
                 .arg(size.height())});
    UpdateRequests updates(window->windowHandle());
    return QTest::qWaitFor([&] { return window->frameGeometry().size() == size; })
        && updates.lastFrameAnswered();
}

void expectEveryControlInside(QWidget *window)
{
    for (QWidget *c : window->findChildren<QWidget *>()) {
        if (!c->isVisibleTo(window))
            continue;
        EXPECT_TRUE(window->rect().contains(c->geometry()))
            << window->objectName().toStdString() << "." << c->objectName().toStdString() << " at "
            << text(c->geometry()) << " outside " << window->width() << "x" << window->height();
    }
}

// A window to resize, the menu or a set's window opened from it, and one of its controls,
// whose place the design gives.
struct Resized
{
    const char *name;
    int set; // 0 for the menu itself
    const char *control;
};

void PrintTo(const Resized &resized, std::ostream *out)
{
    *out << resized.name;
}

QRect designedPlace(const Resized &resized)
{
    if (!resized.set)
        return menuButtonPlace(1);
    return tilePlace(designOfSet(resized.set), 1);
}

class CompositorResize : public testing::TestWithParam<Resized>
{
};

} // namespace

TEST_P(CompositorResize, shrinksTheWindowsControlsToItsNewSizeAndGrowsThemBackGivenRoom)
{
    if (qEnvironmentVariableIsEmpty("SWAYSOCK"))
        GTEST_SKIP() << "needs sway: tools/wayland-desktop.sh";
    Trainer trainer;
    const Resized &resized = GetParam();
    QWidget *window = resized.set ? trainer.openSet(resized.set) : trainer.menu();
    QWidget *designed = control(window, resized.control);
    ASSERT_TRUE(QTest::qWaitFor([&] { return designed->geometry() == designedPlace(resized); }));
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize full = window->size();

    ASSERT_TRUE(resizedBySway(window, full * 2 / 3 + frame));
    expectEveryControlInside(window);
    EXPECT_LT(designed->width(), designedPlace(resized).width()) << "drawn smaller";

    ASSERT_TRUE(resizedBySway(window, full + QSize(100, 100) + frame));
    EXPECT_EQ(text(designed->geometry()), text(designedPlace(resized)))
        << "drawn as designed again";
}

INSTANTIATE_TEST_SUITE_P(OnSway, CompositorResize,
                         testing::Values(Resized {"theMenu", 0, "Command1"},
                                         Resized {"aSet", 2, "Label3"}),
                         [](const auto &info) { return std::string(info.param.name); });
