/*
 * Runs the number conversions over tables of inputs and compares the results with written-out
 * values. Errors are checked by handing ErrorOf a lambda around the call and comparing what it
 * gives with an error constant. The tables stream the input into the assertion, so a failing row
 * names itself.
 */
#include "platform/basic/Convert.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/basic/Errors.h"
#include "testing/ErrorOf.h"

using namespace basic;
using testsupport::ErrorOf;

// An exponent mark without digits is dropped, so "2E" and "2e+" are both 2. Blanks inside the
// number vanish, which joins "000042 12345" into 4212345. "&17" is octal even without the letter:
// 1 * 8 + 7 = 15.
TEST(BasicConvert, ValReadsTheLeadingNumber) {
    struct Case { const char* text; double want; };
    const Case cases[] = {
        {"12-3", 12},        {" 1 2", 12},        {"  -3.5kg", -3.5},   {"abc", 0},
        {"", 0},             {"-", 0},            {".5", 0.5},          {"1.2.3", 1.2},
        {"1,234", 1},        {"1e3", 1000},       {"1D2", 100},         {"2E", 2},
        {"2e+", 2},          {"1.5E-1x", 0.15},   {"+7", 7},            {"\t4\n2", 42},
        {"&HFF", 255},       {"&HFFFF", -1},      {"&H10000", 65536},   {"&O17", 15},
        {"&17", 15},         {"&HZ", 0},          {"0012", 12},         {"$5", 0},
        {"000042 12345", 4212345},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(ErrorOf([] { Val("1e400"); }), ErrOverflow);
}

TEST(BasicConvert, CDblReadsTheWholeTextInUnitedStatesForm) {
    struct Case { const char* text; double want; };
    const Case cases[] = {
        {"12", 12},          {" 12.50 ", 12.5},   {"1,234.5", 1234.5},  {"-3", -3},
        {"$12", 12},         {"-$5.25", -5.25},   {"$-5", -5},          {"(5)", -5},
        {"5-", -5},          {"1e2", 100},        {"&H10", 16},         {".5", 0.5},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(CDbl(c.text), c.want) << '"' << c.text << '"';
        EXPECT_TRUE(IsNumeric(c.text)) << '"' << c.text << '"';
    }
    // The same texts go through both functions, so IsNumeric and CDbl cannot drift apart
    // unnoticed.
    for (const char* text : {"", "   ", "12-3", "1 2", "abc", "1.2.3", "-", "$", "1e", "--1", "1,234.5,6"}) {
        EXPECT_FALSE(IsNumeric(text)) << '"' << text << '"';
        EXPECT_EQ(ErrorOf([&] { CDbl(text); }), ErrTypeMismatch) << '"' << text << '"';
    }
    // A well-formed number beyond the double range: IsNumeric must answer False, not let the
    // overflow error out.
    EXPECT_FALSE(IsNumeric("1e400"));
}

TEST(BasicConvert, CIntAndCLngRoundHalfToEven) {
    struct Case { double v; int want; };
    const Case cases[] = {
        {2.5, 2},    {3.5, 4},    {-2.5, -2},  {-3.5, -4},  {0.5, 0},   {1.5, 2},
        {2.4999, 2}, {2.5001, 3}, {-0.4, 0},   {32767.4, 32767},        {-32768.5, -32768},
    };
    // -32768.5 lies between -32769 and -32768 and goes to the even -32768, which still fits 16
    // bits.
    for (const Case& c : cases) {
        EXPECT_EQ(CInt(c.v), c.want) << c.v;
        EXPECT_EQ(CLng(c.v), c.want) << c.v;
    }
    EXPECT_EQ(CLng(2147483647.4), 2147483647);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int.
    EXPECT_EQ(CLng(-2147483648.0), -2147483647 - 1);
    EXPECT_EQ(CLng(12.5 * 10000), 125000);
    EXPECT_EQ(CInt(" 7.5 "), 8);
    EXPECT_EQ(CLng("1,000"), 1000);
}

TEST(BasicConvert, OutOfRangeIsOverflowAndTextIsTypeMismatch) {
    EXPECT_EQ(ErrorOf([] { CInt(32767.5); }), ErrOverflow);   // rounds to 32768
    EXPECT_EQ(ErrorOf([] { CInt(-32768.6); }), ErrOverflow);
    // The tie goes to the even 2147483648, one above the largest 32-bit value.
    EXPECT_EQ(ErrorOf([] { CLng(2147483647.5); }), ErrOverflow);
    EXPECT_EQ(ErrorOf([] { CLng(-2147483649.0); }), ErrOverflow);
    // NaN compares false with every bound, so a plain "too small or too large" test would let it
    // through.
    EXPECT_EQ(ErrorOf([] { CLng(std::nan("")); }), ErrOverflow);
    EXPECT_EQ(ErrorOf([] { CInt("12abc"); }), ErrTypeMismatch);
    EXPECT_EQ(ErrorOf([] { CLng(""); }), ErrTypeMismatch);
}

TEST(BasicConvert, CBool) {
    EXPECT_TRUE(CBool(-1.0));
    EXPECT_TRUE(CBool(0.1));
    EXPECT_FALSE(CBool(0.0));
    EXPECT_TRUE(CBool(" true "));
    EXPECT_FALSE(CBool("FALSE"));
    EXPECT_TRUE(CBool("-1"));
    EXPECT_FALSE(CBool("0"));
    EXPECT_EQ(ErrorOf([] { CBool("yes"); }), ErrTypeMismatch);
}

TEST(BasicConvert, StrAndCStrWriteNumbersAsVisualBasic) {
    struct Case { double v; const char* str; const char* cstr; };
    const Case cases[] = {
        {0, " 0", "0"},
        {12, " 12", "12"},
        {-12, "-12", "-12"},
        {0.5, " .5", "0.5"},
        {-0.5, "-.5", "-0.5"},
        {1234.25, " 1234.25", "1234.25"},
        {1.0 / 3, " .333333333333333", "0.333333333333333"},
        {0.1 + 0.2, " .3", "0.3"},
        {999999999999999, " 999999999999999", "999999999999999"},
        {1e15, " 1E+15", "1E+15"},
        {0.0001, " .0001", "0.0001"},
        {0.00001, " 1E-05", "1E-05"},
        {-1.5e-7, "-1.5E-07", "-1.5E-07"},
    };
    // 0.1 + 0.2 is 0.30000000000000004 as a double; at 15 digits it prints as .3.
    for (const Case& c : cases) {
        EXPECT_EQ(Str(c.v), c.str) << c.v;
        EXPECT_EQ(CStr(c.v), c.cstr) << c.v;
    }
}

TEST(BasicConvert, IntFloorsAndFixTruncates) {
    struct Case { double v, intWant, fixWant; };
    // The two differ for negative numbers with a fraction: -0.01 gives -1 and 0. A negative zero
    // from Fix would pass too, as it equals 0.
    const Case cases[] = {{2.5, 2, 2}, {-2.5, -3, -2}, {-2.0, -2, -2}, {0.99, 0, 0}, {-0.01, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Int(c.v), c.intWant) << c.v;
        EXPECT_EQ(Fix(c.v), c.fixWant) << c.v;
    }
}
