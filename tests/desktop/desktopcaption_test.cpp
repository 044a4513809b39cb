// SPDX-License-Identifier: GPL-3.0-or-later
// The caption the desktop gives each window: on a real desktop, whose window manager draws
// the title bars, each window of the trainer shown is asked of the desktop (DESKTOP_CAPTION,
// a command the desktop scripts of tools/ name) which caption it shows, and it must be the
// designed title and nothing more, as the menu and the sets are switched.
#include "design.h"
#include "desktopanswer.h"
#include "knownfaults.h"
#include "pupil.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

QString captionCommand()
{
    return qEnvironmentVariable("DESKTOP_CAPTION");
}

// What the desktop tells of its active window: the size of its client area and its caption.
struct ActiveWindow
{
    QSize size;
    QString caption;
};

ActiveWindow activeWindow()
{
    const QStringList words = desktopAnswer(captionCommand(), {}, 2);
    if (words.isEmpty())
        return {};
    return {QSize(words[0].toInt(), words[1].toInt()), words.mid(2).join(' ')};
}

// The caption of the window once the desktop has made it the active one, which it does as
// it maps the window, after the program has told it all it tells in the switch.
std::string captionOnceActive(QWidget *window)
{
    ActiveWindow active;
    const bool becameActive = QTest::qWaitFor([&] {
        active = activeWindow();
        return active.size == window->size();
    });
    EXPECT_TRUE(becameActive) << window->objectName().toStdString() << " of "
                              << Pupil::text(window->geometry()) << " never became active";
    return active.caption.toStdString();
}

std::string designedTitle()
{
    return windowTitle().toStdString();
}

} // namespace

TEST(DesktopCaption, theWindowShownHasTheDesignedTitleAndNothingAfterIt)
{
    if (captionCommand().isEmpty())
        GTEST_SKIP() << "needs a desktop that tells the caption of a window (DESKTOP_CAPTION)";
    if (const std::string fault = KnownFaults::reshownWindowNeverBecomesActive(); !fault.empty())
        GTEST_SKIP() << fault;
    Trainer trainer;
    QWidget *menu = trainer.menu();
    EXPECT_EQ(captionOnceActive(menu), designedTitle()) << "the menu, as the program starts";
    for (const WindowDesign &design : windowDesigns) {
        SCOPED_TRACE(design.window);
        QWidget *window = trainer.openSet(design.set);
        EXPECT_EQ(captionOnceActive(window), designedTitle()) << "the set, opened from the menu";
        EXPECT_EQ(window->windowTitle().toStdString(), designedTitle());
        trainer.returnToMenu(window);
        EXPECT_EQ(captionOnceActive(menu), designedTitle()) << "the menu, the set left";
        EXPECT_EQ(menu->windowTitle().toStdString(), designedTitle());
    }
}
