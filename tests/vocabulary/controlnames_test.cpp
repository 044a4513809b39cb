// SPDX-License-Identifier: GPL-3.0-or-later
#include "controlnames.h"
#include "wordsets.h"

#include <gtest/gtest.h>

TEST(ControlNames, tileIsLabelTwoAboveItsPairAndButtonBearsThePairNumber)
{
    // Pairs 1 and 15 are the two ends of the range.
    EXPECT_EQ(tileName(1), "Label3");
    EXPECT_EQ(tileName(15), "Label17");
    EXPECT_EQ(buttonName(1), "Command1");
    EXPECT_EQ(buttonName(15), "Command15");
}

// Each call runs in a child process, which must die with the range in its error output.
TEST(ControlNamesDeathTest, numbersOutsideTheirRangeStopTheProgram)
{
    EXPECT_DEATH(tileName(0), "outside 1..15");
    EXPECT_DEATH(buttonName(16), "outside 1..15");
    // Set 1 exists, so it is the pair number that is refused.
    EXPECT_DEATH(wordSet(1).pair(-1), "outside 1..15");
    EXPECT_DEATH(wordSet(0), "outside 1..4");
    EXPECT_DEATH(wordSet(5), "outside 1..4");
}
