// platform/os/Spelling_test.cpp -- words of a text and the installed dictionary.
#include "platform/os/Spelling.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/basic/Errors.h"

namespace os {
namespace {

// Runs the checker against the real Hunspell library: the first test needs an en_US dictionary
// installed, the other two need none.
TEST(SpellingTest, AMisspeltWordGetsSuggestionsFromTheInstalledDictionary) {
    SpellChecker speller;
    EXPECT_TRUE(speller.Check("BRAKES"));
    EXPECT_TRUE(speller.Check("replaced"));
    EXPECT_FALSE(speller.Check("BRAKSE"));
    const std::vector<std::string> s = speller.Suggest("REPLACD");
    // Only membership is tested, since the order and number of suggestions depend on the
    // dictionary.
    EXPECT_NE(std::find(s.begin(), s.end(), "REPLACED"), s.end());
}

TEST(SpellingTest, AMissingDictionaryIsError429) {
    try {
        SpellChecker speller("xx_NONE");
        FAIL() << "a dictionary that is not installed opened";
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 429);
    }
}

TEST(SpellingTest, WordsAreLetterRunsWithInnerApostrophes) {
    // The digit, comma and hyphen separate words, and the apostrophe after o is dropped because a
    // blank follows it.
    const std::string text = "REPLACE 2 PADS, CAN'T  o'  -X";
    std::vector<std::string> words;
    for (const WordSpan& w : FindWords(text)) words.push_back(text.substr(w.Start, w.Length));
    EXPECT_EQ(words, (std::vector<std::string>{"REPLACE", "PADS", "CAN'T", "o", "X"}));
}

} // namespace
} // namespace os
