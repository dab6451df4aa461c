/*
 * Checks Format by tables: rows of value, pattern and expected text run through one shared loop,
 * which calls the overload for doubles and reports a mismatch without stopping at it. The number
 * tests go from rounding and sign through placeholders, grouping, literals and sections to the
 * named formats. The date tests build their serials with DateSerial and TimeSerial, so a fault in
 * those shows up here as well. The overloads for text and for a value without a pattern are called
 * directly, since the table holds doubles with a pattern.
 */
#include "platform/basic/Format.h"

#include <gtest/gtest.h>

#include "platform/basic/Dates.h"

using namespace basic;

namespace {
// One row of a table. An empty pattern is a valid row, but a null one is not, because the pattern
// is turned into a string_view by looking for its end.
struct Case {
    double value;
    const char* pattern;
    const char* want;
};

// Walks the half-open range from begin to end. Failures all carry this function's line, so the
// value and pattern in the message are what tell the rows apart.
void Check(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(Format(c->value, c->pattern), c->want) << c->value << " as \"" << c->pattern << '"';
}
// Takes an array by name, as std::begin and std::end need its size; a pointer to the first row
// would not compile.
#define CHECK_ALL(cases) Check(std::begin(cases), std::end(cases))
} // namespace

TEST(BasicFormat, ZeroPlaceholdersRoundHalfAwayFromZeroOnTheDecimalValue) {
    // 2.675 and 1.005 are stored slightly below their written values, so rounding the raw double
    // would give 2.67 and 1.00; going through 15 significant digits first gives 2.68 and 1.01.
    // 123456789012.345 uses up exactly those 15 digits and still rounds on its last one. With 1e20
    // the whole part is longer than that and is filled up with zeros.
    const Case cases[] = {
        {2.5, "0", "3"},           {3.5, "0", "4"},           {-2.5, "0", "-3"},
        {0.4, "0", "0"},           {1234567, "0", "1234567"}, {1e20, "0", "100000000000000000000"},
        {2.675, "0.00", "2.68"},   {1.005, "0.00", "1.01"},   {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"}, {1234.5, "0.00", "1234.50"}, {0, "0.00", "0.00"},
        {12.3456, "0.00", "12.35"}, {0.995, "0.00", "1.00"},  {99.995, "0.00", "100.00"},
        {21474836.47, "0.00", "21474836.47"}, {1005 / 100.0, "0.00", "10.05"},
        {123456789012.345, "0.00", "123456789012.35"},
        {12.5, "0.0000", "12.5000"}, {0.05, "0.0", "0.1"},    {0.25, "0.0", "0.3"},
        {0.00004, "0.0000", "0.0000"}, {0.00005, "0.0000", "0.0001"},
        {42, "000000", "000042"},  {1234567, "000000", "1234567"},
        {45445, "000000000", "000045445"}, {5, "00", "05"}, {7, "0000000", "0000007"},
    };
    CHECK_ALL(cases);
}

TEST(BasicFormat, NegativeThatRoundsToZeroHasNoSign) {
    // The sign depends on the rounded digits, not on the value: -0.004 becomes 0.00 and loses it,
    // while -0.005 rounds away from zero to -0.01 and keeps it. With "#" even the zero goes, which
    // leaves an empty text.
    const Case cases[] = {{-0.001, "0.00", "0.00"}, {-0.4, "0", "0"}, {-0.4, "#", ""},
                          {-0.004, "$0.00", "$0.00"}, {-0.005, "0.00", "-0.01"}};
    CHECK_ALL(cases);
}

TEST(BasicFormat, HashPlaceholdersDropInsignificantDigits) {
    // The decimal point stays even with no digit on either side of it. In "0.0#" only the second
    // decimal may drop out: 1 gives "1.0", 1.2 gives "1.2" and 1.25 gives "1.25".
    const Case cases[] = {
        {0, "#", ""},                 {5, "#", "5"},                 {0, "######", ""},
        {0, "########", ""},          {123, "########", "123"},      {0, "#####0", "0"},
        {42, "###########0", "42"},   {0, "############", ""},       {0, "#.##", "."},
        {5, "#.##", "5."},            {0.5, "#.##", ".5"},           {1.5, "0.##", "1.5"},
        {1.25, "0.0#", "1.25"},       {1.2, "0.0#", "1.2"},          {1, "0.0#", "1.0"},
        {0, "###0.00", "0.00"},       {0, "######0.00", "0.00"},     {123.456, "#####", "123"},
    };
    CHECK_ALL(cases);
}

TEST(BasicFormat, ThousandsSeparator) {
    // Rounding comes before grouping, so 999.5 gains a digit and a comma as "1,000". Zeros forced
    // by the pattern are grouped like other digits ("0,005"), and an empty whole part leaves no
    // stray comma. One comma in the pattern is enough to group the whole number, also to the left
    // of the placeholders.
    const Case cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},       {0, "###,##0.00", "0.00"},
        {1234567.891, "###,##0.00", "1,234,567.89"}, {-1234.5, "###,##0.00", "-1,234.50"},
        {999.5, "#,##0", "1,000"},              {123, "#,##0", "123"},
        {1234567, "##,###,##0", "1,234,567"},   {0, "##,###,##0", "0"},
        {0, "#,###", ""},                       {5, "0,000", "0,005"},
        {1234567.5, "####,##0.00", "1,234,567.50"}, {999999.999, "###,###,##0", "1,000,000"},
    };
    CHECK_ALL(cases);
}

TEST(BasicFormat, LiteralsSignsAndPercent) {
    // Digits fill the placeholders from the right, around the literals between them; the literals
    // stay even where their placeholders are empty, hence "() -5". Percent multiplies before it
    // rounds: 0.125 becomes 12.5 and then "13%".
    const Case cases[] = {
        {123456789, "000-000-000", "123-456-789"}, {12, "000-000-000", "000-000-012"},
        {5, "(###) ###-####", "() -5"},            {5, "$0.00", "$5.00"},
        {-5, "$0.00", "-$5.00"},                   {5, "\\#0", "#5"},
        {7, "\"Total: \"0", "Total: 7"},           {0.125, "0%", "13%"},
        {0.5, "0.00%", "50.00%"},
    };
    CHECK_ALL(cases);
}

TEST(BasicFormat, Sections) {
    // An empty section falls back to the first one: -3 with "0;;..." prints as "-3", sign
    // included, and 0 with "0;-0;" prints as "0". With only two sections zero takes the first.
    const Case cases[] = {
        {5, "0.00;(0.00)", "5.00"},          {-5, "0.00;(0.00)", "(5.00)"},
        {0, "0.00;(0.00)", "0.00"},          {0, "0.00;(0.00);\"zero\"", "zero"},
        {-3, "0;;\"none\"", "-3"},           {0, "0;;\"none\"", "none"},
        {0, "0;-0;", "0"},
    };
    CHECK_ALL(cases);
}

TEST(BasicFormat, NamedNumberFormatsAndNoPattern) {
    // In the two-way formats any value other than zero counts as true, so -1, Visual Basic's True,
    // and 1 are both tried. An empty pattern gives the plain text of the number.
    const Case cases[] = {
        {1234.5, "Currency", "$1,234.50"}, {-1234.5, "currency", "($1,234.50)"},
        {1234.567, "Fixed", "1234.57"},    {1234.567, "Standard", "1,234.57"},
        {0.256, "Percent", "25.60%"},      {1.5, "General Number", "1.5"},
        {0, "Yes/No", "No"},               {-1, "Yes/No", "Yes"},
        {1, "True/False", "True"},         {0, "On/Off", "Off"},
        {0.5, "", "0.5"},
    };
    CHECK_ALL(cases);
    EXPECT_EQ(Format(0.0), "0");
    EXPECT_EQ(Format(-12.25), "-12.25");
}

TEST(BasicFormat, DatePatterns) {
    // Sunday, June 2, 2024, 2:05:09 PM: an afternoon hour tells the 12-hour from the 24-hour
    // clock, and the one-digit month, day, minute and second show whether a token pads with a
    // zero.
    const double d = DateSerial(2024, 6, 2) + TimeSerial(14, 5, 9);
    // Day 154 is 152 days for January to May of a leap year plus 2. Week 23 counts weeks from
    // Sunday with January 1 in week 1: January 7 opens week 2, and June 2 is 21 weeks later. The
    // time rounds to the nearest second before it is split up, so 86399.6 seconds carry into
    // midnight of the next day.
    const Case cases[] = {
        {d, "mm/dd/yyyy", "06/02/2024"},     {d, "mmddyyyy", "06022024"},
        {d, "mm/dd/yy", "06/02/24"},         {d, "mmddyy", "060224"},
        {d, "yyyy/mm/dd", "2024/06/02"},     {d, "hh:mm ampm", "02:05 PM"},
        {d, "hh:mm:ss", "14:05:09"},         {d, "h:mm:ss", "14:05:09"},
        {d, "mm/dd/yyyy HH:mm:ss", "06/02/2024 14:05:09"},
        {d, "ddd mm/dd/yyyy", "Sun 06/02/2024"}, {d, "ddd m/d", "Sun 6/2"},
        {d, "m/d/yy", "6/2/24"},             {d, "dddd", "Sunday"},
        {d, "mmm", "Jun"},                   {d, "mmmm d", "June 2"},
        {d, "q", "2"},                       {d, "y", "154"},
        {d, "w", "1"},                       {d, "ww", "23"},
        {d, "h:nn AM/PM", "2:05 PM"},        {d, "h:nn am/pm", "2:05 pm"},
        {d, "h:nn a/p", "2:05 p"},           {d, "mm:ss", "05:09"},
        {d, "\"Date: \"mm/dd/yyyy", "Date: 06/02/2024"}, {d, "ddddd", "06/02/2024"},
        {d, "dddddd", "Sunday, June 2, 2024"}, {d, "ttttt", "2:05:09 PM"},
        {d, "c", "06/02/2024 2:05:09 PM"},
        {0, "hh:mm ampm", "12:00 AM"},       {0.5, "hh:mm ampm", "12:00 PM"},
        {TimeSerial(23, 59, 0), "hh:mm AMPM", "11:59 PM"},
        {TimeSerial(1, 2, 3), "h:mm:ss", "1:02:03"},
        {DateSerial(2024, 6, 2) + 86399.6 / 86400, "mm/dd/yyyy HH:mm:ss", "06/03/2024 00:00:00"},
        {DateSerial(2024, 6, 9), "ddd m/d", "Sun 6/9"},
        {DateSerial(2024, 12, 25), "mm/dd/yyyy", "12/25/2024"},
    };
    CHECK_ALL(cases);
}

TEST(BasicFormat, NamedDateFormats) {
    const double d = DateSerial(2024, 6, 2) + TimeSerial(14, 5, 9);
    // "General Date" leaves out the part that is zero: a whole serial prints no time, and 0.5,
    // noon on day zero, prints no date.
    const Case cases[] = {
        {d, "long date", "Sunday, June 2, 2024"}, {d, "Long Date", "Sunday, June 2, 2024"},
        {d, "Short Date", "06/02/2024"},          {d, "Medium Date", "02-Jun-24"},
        {d, "Long Time", "2:05:09 PM"},           {d, "Medium Time", "02:05 PM"},
        {d, "Short Time", "14:05"},               {d, "General Date", "06/02/2024 2:05:09 PM"},
        {DateSerial(2024, 6, 2), "General Date", "06/02/2024"},
        {0.5, "General Date", "12:00:00 PM"},
        {DateSerial(2024, 1, 5), "long date", "Friday, January 5, 2024"},
    };
    CHECK_ALL(cases);
}

TEST(BasicFormat, TextValues) {
    EXPECT_EQ(Format("12.5", "0.00"), "12.50");
    // Blanks around the number and commas within it do not keep a text from being numeric.
    EXPECT_EQ(Format(" 1,234 ", "#,##0.00"), "1,234.00");
    EXPECT_EQ(Format("abc", "0.00"), "abc");
    EXPECT_EQ(Format("", "0"), "");
    EXPECT_EQ(Format("6/2/2024", "mm/dd/yyyy"), "06/02/2024");
    EXPECT_EQ(Format("6/2/2024", "long date"), "Sunday, June 2, 2024");
    // A numeric text under a date pattern is taken as a serial: 45445 is June 2, 2024.
    EXPECT_EQ(Format("45445", "mm/dd/yyyy"), "06/02/2024");
    // February 30 is no date, so the text comes back unchanged instead of rolling over into March.
    EXPECT_EQ(Format("2/30/2024", "mm/dd/yyyy"), "2/30/2024");
    EXPECT_EQ(Format("7", ""), "7");
    int32_t employee = 42;   // whole numbers from records go through the double overload
    EXPECT_EQ(Format(employee, "000000"), "000042");
    // A std::string converts to string_view and so takes the overload for text, which still reads
    // "3" as a number.
    EXPECT_EQ(Format(std::string("3"), "00"), "03");
}
