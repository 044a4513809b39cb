// SPDX-License-Identifier: GPL-3.0-or-later
#include "spokenforms.h"
#include "wordsets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks spokenForm in two ways: against a table of written texts with their expected spoken
// forms, and against a general rule, readsWell, for every caption of the word sets. The table
// feeds the parameterised test one row at a time, while the rule needs no expected texts and so
// covers captions the table lacks.
struct Case
{
    const char *name;
    std::string_view written;
    std::string_view spoken;
};

const Case cases[] = {
    {"theThirdPerson", "глагол быть для 3 лица ед. ч.",
     "глагол быть для третьего лица единственного числа"},
    {"thePlural", "глагол быть во мн. ч.", "глагол быть во множественном числе"},
    {"helloInFull", "привет (полностью)", "привет, полностью"},
    {"helloInShort", "привет (кратко)", "привет, кратко"},
    {"aPlainCaption", "пилот, лётчик", "пилот, лётчик"},
    {"aSingleLetter", "и", "и"},
    {"theMenuEntry", "Твои вторые 15 слов", "Твои вторые 15 слов"},
    {"thePraise", "Ты просто умничка, молодец!", "Ты просто умничка, молодец!"},
    {"theAttemptsMessage",
     "Ты сделал много попыток - целых  17! Выучи слова, в которых ошибся, и попробуй еще раз!",
     "Ты сделал много попыток, целых 17! Выучи слова, в которых ошибся, и попробуй еще раз!"},
    {"aTextInBrackets", "слово (пояснение) дальше", "слово, пояснение дальше"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

class SpokenForms : public testing::TestWithParam<Case>
{
};

// A spoken form reads well: letters, single blanks and commas that follow a word. Digits,
// full stops, brackets and dashes do not stand in a caption's spoken form.
bool readsWell(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Bytes from 0x80 up belong to multi-byte UTF-8 characters, so Cyrillic passes without
        // decoding. Setting bit 0x20 folds capitals to small letters: 'A' (0x41) becomes 'a'
        // (0x61).
        const bool letter = c >= 0x80 || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
        // A blank or comma must follow something other than a blank: "a, b" passes, "a ,b" and "a
        // b" fail.
        const bool pause = (c == ' ' || c == ',') && i > 0 && text[i - 1] != ' ';
        if (!letter && !pause)
            return false;
    }
    return !text.empty() && text.back() != ' ';
}

} // namespace

TEST_P(SpokenForms, aTextIsSaidAsATeacherReadsIt)
{
    EXPECT_EQ(spokenForm(GetParam().written), GetParam().spoken);
}

// The name becomes part of the test's name, so it must be unique and may not contain blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Texts, SpokenForms, testing::ValuesIn(cases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SpokenFormsOfTheSets, everyCaptionOfEverySetIsSaidInWordsThatReadWell)
{
    for (int set = 1; set <= SetCount; ++set) {
        for (const WordPair &pair : wordSet(set).pairs) {
            for (std::string_view caption : {pair.english, pair.translation}) {
                EXPECT_TRUE(readsWell(spokenForm(caption)))
                    << "set " << set << ", pair " << pair.number << ": \"" << caption
                    << "\" is said \"" << spokenForm(caption) << '"';
                // A caption that already reads well must come back unchanged, so the conversion
                // may not touch more than it has to.
                if (readsWell(caption)) {
                    EXPECT_EQ(spokenForm(caption), caption) << "set " << set;
                }
            }
        }
    }
}
