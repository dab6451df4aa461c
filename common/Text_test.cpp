// The text procedures: fixed-length text, amounts, quoting, splitting, sorting.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/Quoting.h"
#include "common/Sorting.h"
#include "common/Splitting.h"
#include "common/TestSupport.h"

using namespace common;

TEST(ShellTrimNull, TextBeforeTheFirstNulTrimmed) {
    EXPECT_EQ(TrimNull(std::string("AB\0CD", 5)), "AB");
    EXPECT_EQ(TrimNull("  AB  "), "AB");
    EXPECT_EQ(TrimNull(std::string(6, '\0')), "");
    EXPECT_EQ(TrimNull(" A B "), "A B");
    EXPECT_EQ(TrimNull(std::string("  X \0  Y", 8)), "X");
    EXPECT_EQ(NullString(3), std::string(3, '\0'));
}

TEST(ShellIsValidAmount, TableOfTexts) {
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"", true},           {"   ", true},        {"12.50", true},      {"-7", true},
        {".5", true},         {"  12  ", true},     {"12-3", true},       {"-", true},
        {"9999999.99", true}, {"-9999999.99", true}, {"9999999.990", true}, {"0009999999", true},
        {"1.2.3", false},     {"--1", false},       {"1,000", false},     {"12a", false},
        {"$5", false},        {"10000000", false},  {"-10000000", false}, {"9999999.991", false},
        {"1 2", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidAmount(c.text), c.valid) << '"' << c.text << '"';
}

TEST(ShellSixDigits, PaddedToSixAndWholeOutsideThemAsTheGeneralFormatGivesThem) {
    for (int32_t n : {0, 7, 42, 99999, 999999, 1000000, 1234567, -1, -999999, INT32_MAX, INT32_MIN})
        EXPECT_EQ(SixDigits(n), basic::Format(n, "000000")) << n;
    EXPECT_EQ(SixDigits(501), "000501");
    for (double n : {0.0, 42.0, 999999.0, 1000000.0, 12.5, 12.4, 999999.5, -3.0, 1e12})
        EXPECT_EQ(SixDigits(n), basic::Format(n, "000000")) << n;
    EXPECT_EQ(SixDigits(12.5), "000013");
}

// The cents formats read as the general format writes the same amounts.
TEST(ShellCents, PlainAndGroupedAsTheGeneralFormatWritesThem) {
    for (int64_t c : {int64_t{0}, int64_t{5}, int64_t{-5}, int64_t{99}, int64_t{100}, int64_t{-100}, int64_t{123456},
                      int64_t{99999999}, int64_t{-100000}, int64_t{123456789012}, int64_t{INT32_MIN}}) {
        EXPECT_EQ(CentsText(c), basic::Format(static_cast<double>(c) / 100.0, "0.00")) << c;
        EXPECT_EQ(CentsText(c), basic::Format(static_cast<double>(c) / 100.0, "######0.00")) << c;
        EXPECT_EQ(GroupedCents(c), basic::Format(static_cast<double>(c) / 100.0, "###,##0.00")) << c;
    }
    EXPECT_EQ(GroupedCents(-123456), "-1,234.56");
    EXPECT_EQ(GroupedCount(1234567), "1,234,567");
}

// Every count of digits either side of zero, to the ends of 64 bits, as the dollars and the
// two cents digits read apart.
TEST(ShellCents, EveryLengthOfAmountToTheEndsOf64Bits) {
    const auto plain = [](int64_t c) {
        const uint64_t a = c < 0 ? 0 - static_cast<uint64_t>(c) : static_cast<uint64_t>(c);
        const std::string cents = std::to_string(a % 100);
        return (c < 0 ? "-" : "") + std::to_string(a / 100) + "." + (a % 100 < 10 ? "0" : "") + cents;
    };
    std::vector<int64_t> amounts{INT64_MIN, INT64_MAX, INT64_MIN + 1};
    for (int64_t p = 1; p <= INT64_MAX / 10; p *= 10)
        for (int64_t c : {p - 1, p, p + 1, 9 * p + p - 1}) amounts.insert(amounts.end(), {c, -c});
    for (const int64_t c : amounts) {
        EXPECT_EQ(CentsText(c), plain(c)) << c;
        char text[CentsRoom];
        EXPECT_EQ(std::string(text + CentsRoom - PutCentsTextBefore(c, text + CentsRoom), text + CentsRoom), plain(c)) << c;
    }
}

TEST(ShellQuotes, FixQuotesDoublesAndStripQuotesReplaces) {
    EXPECT_EQ(FixQuotes("O'Brien's"), "O''Brien''s");
    EXPECT_EQ(FixQuotes("''"), "''''");
    EXPECT_EQ(FixQuotes("plain"), "plain");
    EXPECT_EQ(StripQuotes("5\" bolt's"), "5| bolt~s");
    EXPECT_EQ(StripQuotes("plain"), "plain");
}

TEST(ShellQuotes, CsvFieldQuotesAndDoublesEveryQuote) {
    const struct {
        const char* value;
        const char* field;
    } cases[] = {{"", "\"\""},           {"plain", "\"plain\""},    {"\"", "\"\"\"\""},
                 {"a\"b", "\"a\"\"b\""}, {"\"\"x\"", "\"\"\"\"\"x\"\"\""}, {"1,2\r\n", "\"1,2\r\n\""}};
    for (const auto& c : cases) EXPECT_EQ(CsvField(c.value), c.field) << c.value;
}

TEST(ShellSplit, KeyValueAtTheFirstEqualsUntrimmed) {
    std::string key, value;
    SplitKeyValue("a = b=c", key, value);
    EXPECT_EQ(key, "a ");
    EXPECT_EQ(value, " b=c");
    try {
        SplitKeyValue("no equals", key, value);
        FAIL();
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 5);
    }
}

TEST(ShellSplit, PairAtTheFirstDelimiterOrTheDefault) {
    std::string first, second;
    SplitPair("HP LaserJet,True,x", first, second, ",", "False");
    EXPECT_EQ(first, "HP LaserJet");
    EXPECT_EQ(second, "True,x");
    SplitPair("Only a name", first, second, ",", "False");
    EXPECT_EQ(first, "Only a name");
    EXPECT_EQ(second, "False");
}

TEST(ShellSortArray, OrdersByTheNumbersTexts) {
    std::vector<int32_t> a{9, 100, 23, 100};
    SortArray(a, 0, 3);
    EXPECT_EQ(a, (std::vector<int32_t>{100, 100, 23, 9}));
    std::vector<int32_t> b{10, -5, 7};
    SortArray(b, 0, 2);
    EXPECT_EQ(b, (std::vector<int32_t>{-5, 10, 7}));
    // Only the range moves; an empty or one-element range is left alone.
    std::vector<int32_t> c{5, 3, 2, 1};
    SortArray(c, 1, 2);
    EXPECT_EQ(c, (std::vector<int32_t>{5, 2, 3, 1}));
    SortArray(c, 3, 0);
    EXPECT_EQ(c, (std::vector<int32_t>{5, 2, 3, 1}));
}

// The cents formats by hand: tenths ending in a nought, groups of exactly three, zero.
TEST(ShellCentsByHand, GroupedPlainAndCountTexts) {
    const struct {
        int64_t cents;
        const char* plain;
        const char* grouped;
    } cases[] = {
        {0, "0.00", "0.00"},
        {1, "0.01", "0.01"},
        {10, "0.10", "0.10"},
        {-10, "-0.10", "-0.10"},
        {123410, "1234.10", "1,234.10"},
        {12300, "123.00", "123.00"},
        {99999999, "999999.99", "999,999.99"},
        {100000000, "1000000.00", "1,000,000.00"},
        {-123456789, "-1234567.89", "-1,234,567.89"},
        {209, "2.09", "2.09"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CentsText(c.cents), c.plain) << c.cents;
        EXPECT_EQ(GroupedCents(c.cents), c.grouped) << c.cents;
    }
    const struct {
        int64_t count;
        const char* text;
    } counts[] = {{0, "0"}, {7, "7"}, {-7, "-7"}, {999, "999"}, {1000, "1,000"}, {-123456, "-123,456"}};
    for (const auto& c : counts) EXPECT_EQ(GroupedCount(c.count), c.text) << c.count;
}

// The amount limit on both sides of 9999999.99 and of the seventh digit.
TEST(ShellCentsByHand, AmountLimitOnBothSides) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {{"999999.999", true}, {"1000000", true}, {"-1234567.89", true}, {"9999998.999", true}, {"9999999.9", true},
                 {"9999999.99", true}, {"9999999.999", false}, {"9999999.9900", true}, {"9999999.991", false},
                 {"10000000.00", false}, {"8888888.5", true}, {"0001000000.5", true}};
    for (const auto& c : cases) EXPECT_EQ(IsValidAmount(c.text), c.valid) << c.text;
}
