// SPDX-License-Identifier: GPL-3.0-or-later
#include "controlnames.h"
#include "wordsets.h"

#include <gtest/gtest.h>

// Checks that names and pair numbers convert both ways for pairs 1 to 15, that other names give no
// pair, and that numbers out of range end the process with a message naming the range.
TEST(ControlNames, tileIsLabelTwoAboveItsPairAndButtonBearsThePairNumber)
{
    EXPECT_EQ(tileName(1), "Label3");
    EXPECT_EQ(tileName(15), "Label17");
    EXPECT_EQ(buttonName(1), "Command1");
    EXPECT_EQ(buttonName(15), "Command15");
    for (int k = 1; k <= PairCount; ++k) {
        EXPECT_EQ(pairOfTile(tileName(k)), k);
        EXPECT_EQ(pairOfButton(buttonName(k)), k);
    }
}

TEST(ControlNames, otherControlsBelongToNoPair)
{
    // By arithmetic alone Label2 would be pair 0 and Label18 pair 16; the misspelt names demand an
    // exact match.
    for (const char *name :
         {"Label1", "Label2", "Label18", "Label03", "label3", "Label3 ", "Command1", ""})
        EXPECT_EQ(pairOfTile(name), std::nullopt) << name;
    // A lenient number parser would read 01 and +1 as 1.
    for (const char *name :
         {"Command0", "Command16", "Command17", "Command01", "Command+1", "Label3", ""})
        EXPECT_EQ(pairOfButton(name), std::nullopt) << name;
}

TEST(ControlNamesDeathTest, numbersOutsideTheirRangeStopTheProgram)
{
    EXPECT_DEATH(tileName(0), "outside 1..15");
    EXPECT_DEATH(buttonName(16), "outside 1..15");
    EXPECT_DEATH(wordSet(1).pair(-1), "outside 1..15");
    EXPECT_DEATH(wordSet(0), "outside 1..4");
    EXPECT_DEATH(wordSet(5), "outside 1..4");
}
