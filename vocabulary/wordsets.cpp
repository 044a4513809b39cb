// SPDX-License-Identifier: GPL-3.0-or-later
#include "wordsets.h"

#include "checkedindex.h"

// Holds the four word sets as compile-time tables and hands them out by number. Each set is
// written as compact entries giving captions and a tile row; makeSet expands them into full pairs,
// adding the pair number and both positions in twips. Lookups of sets and pairs both go through
// checkedIndex, so a number out of range ends the program.
std::size_t pairIndex(int pairNumber)
{
    return checkedIndex(pairNumber, PairCount);
}

namespace {

// What a set states for each pair, in pair order: the two captions and the row number
// (1..15, from the top) on which the tile stands. Button k always stands on row k.
struct Entry
{
    std::string_view english;
    std::string_view translation;
    int tileRowNumber;
};

using Entries = std::array<Entry, PairCount>;

// Rows count from 1, so row 1 lies at firstRow itself; with firstRow 720, row 7 lies at 720 + 600
// * 6 = 4320.
constexpr int rowTop(int firstRow, int rowNumber)
{
    return firstRow + RowSpacing * (rowNumber - 1);
}

constexpr WordSet makeSet(int number, std::string_view window, std::string_view menuEntry,
                          int firstRow, const Entries &entries)
{
    WordSet set {number, window, menuEntry, {}};
    // The pair number comes from the entry's position alone, so reordering a table renumbers its
    // pairs and moves their buttons. In set 1, "we" is pair 1: its tile is at 4320, its button at
    // 720.
    for (int k = 1; k <= PairCount; ++k) {
        const Entry &entry = entries[k - 1];
        set.pairs[k - 1] = {k, entry.english, entry.translation,
                            rowTop(firstRow, entry.tileRowNumber), rowTop(firstRow, k)};
    }
    return set;
}

// In each table the row numbers use 1..15 once each; a repeated row would give two tiles the same
// top edge.
constexpr Entries set1 = {{
    {"we", "мы", 7},
    {"bye", "пока", 10},
    {"fine", "хороший", 14},
    {"is", "глагол быть для 3 лица ед. ч.", 12},
    {"he", "он", 8},
    {"my", "мой, моя", 11},
    {"not", "не", 1},
    {"yes", "да", 5},
    {"family", "семья", 9},
    {"hello", "привет (полностью)", 3},
    {"friend", "друг", 2},
    {"no", "нет", 4},
    {"she", "она", 6},
    {"hi", "привет (кратко)", 15},
    {"his", "его", 13},
}};

constexpr Entries set2 = {{
    {"love", "любить", 6},
    {"grandmother", "бабушка", 11},
    {"mother", "мама", 15},
    {"brother", "брат", 14},
    {"son", "сын", 8},
    {"thanks", "спасибо", 13},
    {"they", "они", 1},
    {"the", "определенный артикль", 5},
    {"sister", "сестра", 9},
    {"her", "её", 4},
    {"driver", "водитель", 7},
    {"pilot", "пилот, лётчик", 3},
    {"like", "нравиться", 2},
    {"doctor", "врач", 12},
    {"from", "из", 10},
}};

constexpr Entries set3 = {{
    {"aunt", "тетя", 7},
    {"grandfather", "дедушка", 10},
    {"father", "папа", 14},
    {"are", "глагол быть во мн. ч.", 12},
    {"cosmonaut", "космонавт", 8},
    {"daughter", "дочь", 11},
    {"your", "ваш, твой", 1},
    {"or", "или", 5},
    {"who", "кто", 9},
    {"where", "где, куда", 3},
    {"what", "что, какой", 2},
    {"Russia", "Россия", 4},
    {"but", "но, а", 6},
    {"you", "вы, ты", 15},
    {"pupil", "ученик", 13},
}};

// Ten pairs, rows included, match set3, so a correction to a shared word has to be made in both
// tables.
constexpr Entries set4 = {{
    {"I am", "я есть", 7},
    {"grandfather", "дедушка", 10},
    {"father", "папа", 14},
    {"are", "глагол быть во мн. ч.", 12},
    {"cosmonaut", "космонавт", 8},
    {"daughter", "дочь", 11},
    {"your", "ваш, твой", 1},
    {"name", "имя", 5},
    {"who", "кто", 9},
    {"where", "где, куда", 3},
    {"what", "что, какой", 2},
    {"and", "и", 4},
    {"has", "имеет", 6},
    {"have", "иметь", 15},
    {"pupil", "ученик", 13},
}};

// The window names do not follow the set numbers: Form3 is the menu.
constexpr std::array<WordSet, SetCount> sets = {
    makeSet(1, "Form4", "Твои первые 15 слов", 720, set1),
    makeSet(2, "Form1", "Твои вторые 15 слов", 840, set2),
    makeSet(3, "Form2", "Твои третьи 15 слов", 840, set3),
    makeSet(4, "Form5", "Твои четвертые 15 слов", 840, set4),
};

} // namespace

const WordSet &wordSet(int setNumber)
{
    // The reference is to a constant with static storage, so callers may keep it for the whole
    // run.
    return sets[checkedIndex(setNumber, SetCount)];
}
