// SPDX-License-Identifier: GPL-3.0-or-later
// Five thousand trips to every set and back: the switcher keeps one window of each
// kind, and the program's memory stays as it was.
#include "pupil.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace Pupil;

namespace {

#ifdef __SANITIZE_ADDRESS__
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

} // namespace

TEST(Extremes, everyWindowOpenedAndLeftFiveThousandTimesStaysOneWindowAndKeepsNoMore)
{
    Trainer trainer;
    const auto trips = [&trainer](int rounds) {
        for (int round = 1; round <= rounds; ++round) {
            for (int set = 1; set <= 4; ++set)
                trainer.returnToMenu(trainer.openSet(set));
        }
    };
    // The first rounds fill the caches. The first measure waits until the double-click guard
    // waits for no window: what it holds for the windows shown after is counted as growth.
    trips(50);
    ASSERT_TRUE(QTest::qWaitFor([] { return !doubleClickGuardWaiting(); }));
    const long settled = residentKiB();
    std::ostringstream curve;
    curve << settled;
    for (int thousand = 1; thousand <= 5; ++thousand) {
        trips(1000);
        curve << ' ' << residentKiB();
    }
    for (const char *name : {"Form1", "Form2", "Form3", "Form4", "Form5"})
        EXPECT_EQ(windowsNamed(name), 1) << name;
    EXPECT_EQ(visibleWindows().size(), 1u);
    // Under AddressSanitizer freed memory is held back on purpose; LeakSanitizer judges there.
    if (!underAddressSanitizer) {
        EXPECT_LT(residentKiB() - settled, 1024)
            << "resident memory grew over 5000 rounds, in KiB at each thousand: " << curve.str();
    }
}
