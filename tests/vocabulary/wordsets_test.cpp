// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordsets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The texts are UTF-8; lengths and characters are counted in code points.
std::u32string decode(std::string_view utf8)
{
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte's top bits give the length: 0 for one byte, 110 for two, 1110 for three;
        // anything else is taken as four.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : 4;
        // The shift leaves a mask for the lead byte's payload: 0x1f for two bytes, 0x0f for three,
        // 0x07 for four. For ё, bytes D1 91, the lead gives 0x11, and (0x11 << 6) | 0x11 is 0x451.
        char32_t c = length == 1 ? lead : lead & (0x3f >> (length - 1));
        for (int j = 1; j < length; ++j) {
            // A text cut off inside a character yields 0 here, which fails the check below instead
            // of reading past the end.
            const auto next = static_cast<unsigned char>(i + j < utf8.size() ? utf8[i + j] : 0);
            // ASSERT cannot be used in a function that returns a value, so decoding goes on after
            // a broken byte and the failure is only recorded.
            EXPECT_EQ(next & 0xc0, 0x80) << "broken UTF-8 in \"" << utf8 << '"';
            c = (c << 6) | (next & 0x3f);
        }
        out += c;
        i += length;
    }
    return out;
}

// Takes addresses, so wordSet must return references to sets that outlive the call. The ascending
// order matters to the tests that compare places or lists of texts.
std::vector<const WordSet *> allSets()
{
    return {&wordSet(1), &wordSet(2), &wordSet(3), &wordSet(4)};
}

int firstRow(const WordSet &set)
{
    return set.number == 1 ? 720 : 840;
}

// Rows count from 1. With rows 600 twips apart, 4320 in set 1 gives (4320 - 720) / 600 + 1 = 7.
// The division truncates, so a position between two rows would pass for the upper one; callers
// have to check the remainder themselves.
int rowNumber(const WordSet &set, int twips)
{
    return (twips - firstRow(set)) / RowSpacing + 1;
}

} // namespace

TEST(WordSets, eachSetIsShownByItsOwnWindow)
{
    const std::map<int, std::string_view> windows = {
        {1, "Form4"}, {2, "Form1"}, {3, "Form2"}, {4, "Form5"}};
    for (const auto &[number, window] : windows) {
        EXPECT_EQ(wordSet(number).number, number);
        EXPECT_EQ(wordSet(number).window, window);
    }
}

TEST(WordSets, eachSetIsOpenedByItsOwnMenuEntry)
{
    const std::map<int, std::string_view> entries = {{1, "Твои первые 15 слов"},
                                                     {2, "Твои вторые 15 слов"},
                                                     {3, "Твои третьи 15 слов"},
                                                     {4, "Твои четвертые 15 слов"}};
    for (const auto &[number, entry] : entries)
        EXPECT_EQ(wordSet(number).menuEntry, entry) << "set " << number;
}

TEST(WordSets, buttonsStandInPairOrderOnRowsSixHundredTwipsApart)
{
    for (const WordSet *set : allSets()) {
        for (int k = 1; k <= PairCount; ++k) {
            SCOPED_TRACE("set " + std::to_string(set->number) + ", pair " + std::to_string(k));
            EXPECT_EQ(set->pair(k).number, k);
            // The literal 600 keeps this check independent of RowSpacing. The last button of set 2
            // stands at 840 + 600 * 14 = 9240.
            EXPECT_EQ(set->pair(k).buttonRow, firstRow(*set) + 600 * (k - 1));
        }
    }
    EXPECT_EQ(wordSet(1).pair(1).buttonRow + 120, wordSet(2).pair(1).buttonRow);
}

TEST(WordSets, tilesTakeTheButtonRowsInTheirScrambledOrder)
{
    // The position in the list is the pair and the value is its tile's row: pair 1 stands on row
    // 7, and pair 7 on row 1.
    const std::vector<int> orderOfSets134 = {7, 10, 14, 12, 8, 11, 1, 5, 9, 3, 2, 4, 6, 15, 13};
    const std::vector<int> orderOfSet2 = {6, 11, 15, 14, 8, 13, 1, 5, 9, 4, 7, 3, 2, 12, 10};
    for (const WordSet *set : allSets()) {
        SCOPED_TRACE("set " + std::to_string(set->number));
        std::vector<int> tileRows, buttonRows, order;
        for (const WordPair &pair : set->pairs) {
            tileRows.push_back(pair.tileRow);
            buttonRows.push_back(pair.buttonRow);
            order.push_back(rowNumber(*set, pair.tileRow));
            // Catches a tile between two rows, which rowNumber would round away.
            EXPECT_EQ((pair.tileRow - firstRow(*set)) % RowSpacing, 0);
        }
        EXPECT_EQ(order, set->number == 2 ? orderOfSet2 : orderOfSets134);
        // Sorting comes after the order has been collected, because it loses which row belongs to
        // which pair. The button rows already ascend, so equal lists mean that no row is used
        // twice or left out.
        std::sort(tileRows.begin(), tileRows.end());
        EXPECT_EQ(tileRows, buttonRows) << "every tile stands level with exactly one button";
    }
}

TEST(WordSets, onlyPairNineStandsLevelWithItsOwnButton)
{
    for (const WordSet *set : allSets()) {
        // Comparing two truth values tests both directions: pair 9 must be level with its button,
        // and the others must not be.
        for (const WordPair &pair : set->pairs)
            EXPECT_EQ(pair.tileRow == pair.buttonRow, pair.number == 9)
                << "set " << set->number << ", pair " << pair.number;
    }
}

TEST(WordSets, setsThreeAndFourShareExactlyTenPairs)
{
    const std::set<int> shared = {2, 3, 4, 5, 6, 7, 9, 10, 11, 15};
    for (int k = 1; k <= PairCount; ++k) {
        const WordPair &three = wordSet(3).pair(k);
        const WordPair &four = wordSet(4).pair(k);
        const bool isShared = shared.count(k) == 1;
        SCOPED_TRACE("pair " + std::to_string(k));
        // Pairs outside the list must differ in both texts, so a further shared word fails as
        // surely as a missing one. The rows below must agree for shared and unshared pairs alike.
        EXPECT_EQ(three.english == four.english, isShared);
        EXPECT_EQ(three.translation == four.translation, isShared);
        EXPECT_EQ(three.tileRow, four.tileRow);
        EXPECT_EQ(three.buttonRow, four.buttonRow);
    }
}

TEST(WordSets, noOtherTextStandsTwice)
{
    // Maps each text to the places, as set and pair number, where it stands. English words and
    // translations share the one map, so a text repeated across the two languages would be noticed
    // too.
    std::map<std::string_view, std::vector<std::pair<int, int>>> places;
    for (const WordSet *set : allSets()) {
        for (const WordPair &pair : set->pairs) {
            places[pair.english].emplace_back(set->number, pair.number);
            places[pair.translation].emplace_back(set->number, pair.number);
        }
    }
    int repeated = 0;
    for (const auto &[text, where] : places) {
        if (where.size() == 1)
            continue;
        ++repeated;
        // Has to be an ASSERT, since a third place would break the rule and the lines below rely
        // on there being exactly two.
        ASSERT_EQ(where.size(), 2u) << text;
        // Sets are visited in ascending order, so the place in set 3 comes first.
        EXPECT_EQ(where[0].first, 3) << text;
        EXPECT_EQ(where[1].first, 4) << text;
        EXPECT_EQ(where[0].second, where[1].second) << text;
    }
    EXPECT_EQ(repeated, 20) << "the ten shared pairs, each with two texts";
}

TEST(WordSets, yoStandsOnlyInHerAndPilot)
{
    std::vector<std::string_view> withYo;
    for (const WordSet *set : allSets()) {
        for (const WordPair &pair : set->pairs) {
            for (std::string_view text : {pair.english, pair.translation}) {
                if (decode(text).find_first_of(U"ёЁ") != std::u32string::npos)
                    withYo.push_back(text);
            }
        }
    }
    // The texts appear in the order visited: pair 10 of set 2, then pair 12 of the same set.
    EXPECT_EQ(withYo, (std::vector<std::string_view> {"её", "пилот, лётчик"}));
    // The escapes make the code points plain: ё must be the single character U+0451, not е
    // followed by a combining diaeresis, which looks the same on screen.
    EXPECT_EQ(decode(wordSet(2).pair(10).translation), U"\u0435\u0451");
    EXPECT_EQ(decode(wordSet(2).pair(12).translation), U"пилот, л\u0451тчик");
    EXPECT_EQ(wordSet(3).pair(1).translation, "тетя");
    EXPECT_EQ(wordSet(2).pair(8).translation, "определенный артикль");
}

TEST(WordSets, textLengthsStayWithinTheirBounds)
{
    // The 99 only has to exceed the upper bound of 29, so that the first translation replaces it.
    std::size_t longestEnglish = 0, longestTranslation = 0, shortestTranslation = 99;
    for (const WordSet *set : allSets()) {
        for (const WordPair &pair : set->pairs) {
            const std::size_t english = decode(pair.english).size();
            const std::size_t translation = decode(pair.translation).size();
            EXPECT_TRUE(english >= 2 && english <= 11) << pair.english;
            EXPECT_TRUE(translation >= 1 && translation <= 29) << pair.translation;
            longestEnglish = std::max(longestEnglish, english);
            longestTranslation = std::max(longestTranslation, translation);
            shortestTranslation = std::min(shortestTranslation, translation);
        }
    }
    // The range checks above would also pass if all texts were shorter; these lines demand that
    // the limits are really reached, and by which pairs.
    EXPECT_EQ(longestEnglish, 11u);
    EXPECT_EQ(decode(wordSet(2).pair(2).english), U"grandmother");
    EXPECT_EQ(decode(wordSet(3).pair(2).english), U"grandfather");
    EXPECT_EQ(longestTranslation, 29u);
    EXPECT_EQ(decode(wordSet(1).pair(4).translation).size(), 29u);
    EXPECT_EQ(shortestTranslation, 1u);
    EXPECT_EQ(wordSet(4).pair(12).translation, "и");
}

TEST(WordSets, textsUseOnlyLettersBlanksAndFewSigns)
{
    // Every allowed character also lies in the Windows-1251 repertoire.
    const auto isLatin = [](char32_t c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    const auto isCyrillic = [](char32_t c) {
        // The letters from А to я are contiguous in Unicode, U+0410 to U+044F, but Ё (U+0401) and
        // ё (U+0451) lie outside that range and have to be named.
        return (c >= U'А' && c <= U'я') || c == U'ё' || c == U'Ё';
    };
    const auto isSign = [](char32_t c) {
        // The 3 is the one digit allowed in a translation.
        return std::u32string_view(U" ,.()3").find(c) != std::u32string_view::npos;
    };
    for (const WordSet *set : allSets()) {
        for (const WordPair &pair : set->pairs) {
            for (char32_t c : decode(pair.english))
                EXPECT_TRUE(isLatin(c) || c == ' ') << pair.english;
            for (char32_t c : decode(pair.translation))
                EXPECT_TRUE(isCyrillic(c) || isSign(c)) << pair.translation;
            for (std::string_view text : {pair.english, pair.translation}) {
                EXPECT_NE(text.front(), ' ') << text;
                EXPECT_NE(text.back(), ' ') << text;
                EXPECT_EQ(text.find("  "), std::string_view::npos) << text;
            }
            const bool capitalised = std::any_of(pair.english.begin(), pair.english.end(),
                                                 [](char c) { return c >= 'A' && c <= 'Z'; });
            // The comparison demands a capital in these two texts and forbids one in the rest.
            EXPECT_EQ(capitalised, pair.english == "I am" || pair.english == "Russia")
                << pair.english;
        }
    }
}
