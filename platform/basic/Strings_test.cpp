/*
 * Checks the string functions against literal results, with weight on the edges: positions at and
 * just past the end, empty texts, and bytes outside ASCII. Calls that must fail run inside a
 * lambda given to ErrorOf, whose result is compared with Visual Basic's error number. Texts
 * holding a NUL are built as std::string with an explicit length, because a plain literal would
 * end at the NUL.
 */
#include "platform/basic/Strings.h"

#include <gtest/gtest.h>

#include "platform/basic/Errors.h"
#include "testing/ErrorOf.h"

using namespace basic;
using testsupport::ErrorOf;

// A length beyond the text is cut to what is there, and a start beyond it gives an empty text;
// neither is an error.
TEST(BasicStrings, LeftMidRightOnOneBasedPositions) {
    EXPECT_EQ(Left("ABCDE", 2), "AB");
    EXPECT_EQ(Left("ABCDE", 9), "ABCDE");
    EXPECT_EQ(Left("ABCDE", 0), "");
    EXPECT_EQ(Right("ABCDE", 2), "DE");
    EXPECT_EQ(Right("ABCDE", 9), "ABCDE");
    EXPECT_EQ(Mid("ABCDE", 2), "BCDE");
    EXPECT_EQ(Mid("ABCDE", 2, 3), "BCD");
    EXPECT_EQ(Mid("ABCDE", 4, 9), "DE");
    EXPECT_EQ(Mid("ABCDE", 6), "");
    EXPECT_EQ(Mid("ABCDE", 9, 1), "");
    EXPECT_EQ(Mid(std::string("A\0B", 3), 2, 2), std::string("\0B", 2));   // NUL is data
}

// Only values below the allowed range raise. The last case has a valid count and fails for its
// empty text alone.
TEST(BasicStrings, BadPositionsAndLengthsAreError5) {
    EXPECT_EQ(ErrorOf([] { Left("A", -1); }), 5);
    EXPECT_EQ(ErrorOf([] { Right("A", -1); }), 5);
    EXPECT_EQ(ErrorOf([] { Mid("A", 0); }), 5);
    EXPECT_EQ(ErrorOf([] { Mid("A", 1, -1); }), 5);
    EXPECT_EQ(ErrorOf([] { InStr(0, "A", "A"); }), 5);
    EXPECT_EQ(ErrorOf([] { InStrRev("A", "A", 0); }), 5);
    EXPECT_EQ(ErrorOf([] { Space(-1); }), 5);
    EXPECT_EQ(ErrorOf([] { String(3, ""); }), 5);
}

TEST(BasicStrings, InStrFindsFirstFromStart) {
    struct Case { long start; const char* s; const char* find; long want; };
    // The rows with an empty `find` mark the border: "abc" has length 3, so start 4 is still
    // answered with 4, but start 5 with 0. The last row has a `find` longer than the text.
    const Case cases[] = {
        {1, "XV0001.LOG", ".", 7},   {1, "abcabc", "bc", 2},  {3, "abcabc", "bc", 5},
        {6, "abcabc", "bc", 0},      {1, "abc", "x", 0},       {1, "", "a", 0},
        {1, "", "", 0},              {2, "abc", "", 2},        {4, "abc", "", 4},
        {5, "abc", "", 0},           {1, "ab", "abc", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InStr(c.start, c.s, c.find), c.want) << c.s << " / " << c.find << " from " << c.start;
    EXPECT_EQ(InStr("abcabc", "c"), 3);
}

TEST(BasicStrings, TextCompareIgnoresCaseIncludingAccentedLetters) {
    // Without the argument the comparison is binary, so the same words differ by case alone.
    EXPECT_EQ(InStr("Shop Office", "OFFICE"), 0);
    EXPECT_EQ(InStr("Shop Office", "OFFICE", Compare::Text), 6);
    EXPECT_EQ(InStr(1, "caf\xE9", "\xC9", Compare::Text), 4);   // é against É
    EXPECT_EQ(InStrRev("a.B.b", "b", -1, Compare::Text), 5);
}

TEST(BasicStrings, InStrRevFindsLastEndingAtStart) {
    // Each doubled backslash is one byte, so the text is a\b\c.txt and the last backslash stands
    // at 4.
    EXPECT_EQ(InStrRev("a\\b\\c.txt", "\\"), 4);
    EXPECT_EQ(InStrRev("abcabc", "abc"), 4);
    // The match at 4 ends at 6, past the start, so the earlier one is found; from 6 it counts
    // again.
    EXPECT_EQ(InStrRev("abcabc", "abc", 5), 1);
    EXPECT_EQ(InStrRev("abcabc", "abc", 6), 4);
    EXPECT_EQ(InStrRev("abcabc", "x"), 0);
    EXPECT_EQ(InStrRev("abc", "", 2), 2);
    // A start past the end finds nothing, although the text does hold an "a".
    EXPECT_EQ(InStrRev("abc", "a", 9), 0);
}

TEST(BasicStrings, TrimsRemoveOnlyBlanks) {
    EXPECT_EQ(LTrim("  a b  "), "a b  ");
    EXPECT_EQ(RTrim("  a b  "), "  a b");
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("    "), "");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    // A NUL is not a blank, so trimming stops at it.
    EXPECT_EQ(Trim(std::string("a\0 ", 3)), std::string("a\0", 2));
}

TEST(BasicStrings, CaseCoversWindows1252Letters) {
    struct Case { const char* lower; const char* upper; };
    const Case pairs[] = {
        {"abc xyz 09", "ABC XYZ 09"},
        {"\xE0\xE9\xF1\xFE", "\xC0\xC9\xD1\xDE"},   // à é ñ þ
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},   // š œ ž ÿ
    };
    // Both directions are checked, so a pair missing from only one of the two functions shows up.
    for (const Case& c : pairs) {
        EXPECT_EQ(UCase(c.lower), c.upper);
        EXPECT_EQ(LCase(c.upper), c.lower);
    }
    // No case: ÷ × ß µ and the other symbols stay as they are.
    EXPECT_EQ(UCase("\xF7\xDF\xB5"), "\xF7\xDF\xB5");
    EXPECT_EQ(LCase("\xD7\xDF\xB5"), "\xD7\xDF\xB5");
}

TEST(BasicStrings, SpaceAndString) {
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(0), "");
    EXPECT_EQ(String(4, '-'), "----");
    // Only the first byte of the text is repeated.
    EXPECT_EQ(String(2, "*x"), "**");
    EXPECT_EQ(String(2, '\0'), std::string(2, '\0'));
}

TEST(BasicStrings, LSetAndRSetFitATextIntoAFieldKeepingItsLeftmostCharacters) {
    // `left` is what LSet must give and `right` what RSet must give; they differ only where the
    // text is shorter than the field.
    struct Case {
        const char* text;
        long width;
        const char* left;
        const char* right;
    } cases[] = {
        {"AB", 5, "AB   ", "   AB"},
        {"ABCDE", 5, "ABCDE", "ABCDE"},
        {"ABCDEFG", 5, "ABCDE", "ABCDE"},    // RSet cuts on the right too
        {"", 3, "   ", "   "},
        {"AB", 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LSet(c.text, c.width), c.left) << c.text << " in " << c.width;
        EXPECT_EQ(RSet(c.text, c.width), c.right) << c.text << " in " << c.width;
    }
    EXPECT_EQ(LSet(std::string("\0\xe9", 2), 3), std::string("\0\xe9 ", 3));   // bytes as they are
    EXPECT_EQ(ErrorOf([] { LSet("A", -1); }), 5);
    EXPECT_EQ(ErrorOf([] { RSet("A", -1); }), 5);
}
