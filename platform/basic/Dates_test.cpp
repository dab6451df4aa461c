/*
 * Checks serials, interval arithmetic, names and date texts against known calendar days. Expected
 * values are mostly built with DateSerial and TimeSerial through the helper At, so the first
 * tests, which pin those two to written-out numbers, carry the later ones. Whole days are compared
 * exactly, sums with a time of day within a small tolerance. Refused input is checked through
 * ErrorOf.
 */
#include "platform/basic/Dates.h"

#include <gtest/gtest.h>

#include "platform/basic/Errors.h"
#include "testing/ErrorOf.h"

using namespace basic;

namespace {
using testsupport::ErrorOf;

// Adding the time works from serial 0 upwards. Before that the fraction would have to be
// subtracted, so no row passes a time with an earlier date.
double At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateSerial(y, mo, d) + TimeSerial(h, mi, s);
}

struct Ymd { int y, m, d; };
// Reads the date back through the three separate functions, whose agreement with YearMonthDay is
// tested below.
Ymd Parts(double date) { return {Year(date), Month(date), Day(date)}; }
bool operator==(Ymd a, Ymd b) { return a.y == b.y && a.m == b.m && a.d == b.d; }
// Lets a failed comparison print the date as month/day/year.
std::ostream& operator<<(std::ostream& os, Ymd v) { return os << v.m << '/' << v.d << '/' << v.y; }
} // namespace

TEST(BasicDates, SerialsCountDaysFrom30December1899) {
    struct Case { int y, m, d; double serial; };
    const Case cases[] = {
        {1899, 12, 30, 0},  {1899, 12, 31, 1},     {1900, 1, 1, 2},     {1899, 12, 29, -1},
        {2000, 1, 1, 36526}, {2024, 1, 1, 45292}, {2024, 6, 2, 45445}, {100, 1, 1, -657434},
        {9999, 12, 31, 2958465},
    };
    for (const Case& c : cases) {
        // Whole days are exact in a double, so plain equality holds. The table includes both ends
        // of the calendar and the days on either side of serial 0.
        EXPECT_EQ(DateSerial(c.y, c.m, c.d), c.serial) << c.m << '/' << c.d << '/' << c.y;
        EXPECT_EQ(Parts(c.serial), (Ymd{c.y, c.m, c.d})) << c.serial;
        const CalendarDate all = YearMonthDay(c.serial);
        EXPECT_EQ((Ymd{all.Year, all.Month, all.Day}), (Ymd{c.y, c.m, c.d})) << c.serial;
    }
}

TEST(BasicDates, DateSerialCarriesOverAndWindowsTwoDigitYears) {
    EXPECT_EQ(DateSerial(2024, 13, 1), DateSerial(2025, 1, 1));
    EXPECT_EQ(DateSerial(2024, 0, 1), DateSerial(2023, 12, 1));
    EXPECT_EQ(DateSerial(2024, 3, 0), DateSerial(2024, 2, 29));
    EXPECT_EQ(DateSerial(2023, 3, 0), DateSerial(2023, 2, 28));
    EXPECT_EQ(DateSerial(2024, 1, 32), DateSerial(2024, 2, 1));
    // Month 0 is December of the year before, so month -1 is November.
    EXPECT_EQ(DateSerial(2024, -1, 1), DateSerial(2023, 11, 1));
    EXPECT_EQ(Year(DateSerial(24, 1, 1)), 2024);
    EXPECT_EQ(Year(DateSerial(29, 1, 1)), 2029);
    EXPECT_EQ(Year(DateSerial(30, 1, 1)), 1930);
    EXPECT_EQ(Year(DateSerial(99, 1, 1)), 1999);
    EXPECT_EQ(ErrorOf([] { DateSerial(10000, 1, 1); }), ErrInvalidCall);
    // The year and month are valid here; it is day 0 that falls before the first day of the
    // calendar.
    EXPECT_EQ(ErrorOf([] { DateSerial(100, 1, 0); }), ErrInvalidCall);
}

TEST(BasicDates, TimeIsTheFractionReadToTheNearestSecond) {
    double t = At(2024, 6, 2, 14, 5, 9);
    EXPECT_EQ(Hour(t), 14);
    EXPECT_EQ(Minute(t), 5);
    EXPECT_EQ(Second(t), 9);
    EXPECT_DOUBLE_EQ(TimeSerial(12, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(TimeSerial(0, 90, 0), TimeSerial(1, 30, 0));
    // 6 hours less 15 minutes: a negative part borrows from the hour.
    EXPECT_DOUBLE_EQ(TimeSerial(12 - 6, -15, 0), TimeSerial(5, 45, 0));
    // 23:59:59.6 is midnight of the next day.
    double late = DateSerial(2024, 6, 2) + (86399.6 / 86400);
    EXPECT_EQ(Parts(late), (Ymd{2024, 6, 3}));
    EXPECT_EQ(Hour(late), 0);
    // 59.4 seconds round down, so the minute is not completed.
    EXPECT_EQ(Second(DateSerial(2024, 6, 2) + 59.4 / 86400), 59);
    // Negative serials count days back, but the fraction forward.
    EXPECT_EQ(Parts(-1.25), (Ymd{1899, 12, 29}));
    EXPECT_EQ(Hour(-1.25), 6);
    // The whole part of -0.5 is 0, so the day stays 30 December and the half is noon.
    EXPECT_EQ(Parts(-0.5), (Ymd{1899, 12, 30}));
    EXPECT_EQ(Hour(-0.5), 12);
}

TEST(BasicDates, WeekdayCountsFromSunday) {
    EXPECT_EQ(Weekday(DateSerial(2024, 6, 2)), 1);   // a Sunday
    EXPECT_EQ(Weekday(DateSerial(2024, 6, 1)), 7);
    EXPECT_EQ(Weekday(0), 7);                         // 30 December 1899 was a Saturday
    // One day before a Saturday; a remainder that keeps its sign would break further back.
    EXPECT_EQ(Weekday(-1), 6);
    EXPECT_EQ(Weekday(DateSerial(2024, 6, 3), vbMonday), 1);
    // Sunday is the last day of a week that starts on Monday.
    EXPECT_EQ(Weekday(DateSerial(2024, 6, 2), vbMonday), 7);
    EXPECT_EQ(ErrorOf([] { Weekday(0, 8); }), ErrInvalidCall);
}

// The "q" row lands on 30 February and is clamped to the 29th. The "M" row shows that the letter
// case does not matter, and -45445 days from 2 June 2024 lead back to serial 0.
TEST(BasicDates, DateAddClampsMonthsAndKeepsTheTime) {
    struct Case { const char* interval; long n; double from, want; };
    const Case cases[] = {
        {"yyyy", 1, At(2024, 2, 29), At(2025, 2, 28)},
        {"yyyy", 4, At(2024, 2, 29), At(2028, 2, 29)},
        {"m", 1, At(2024, 1, 31, 8, 30), At(2024, 2, 29, 8, 30)},
        {"m", -1, At(2023, 3, 31), At(2023, 2, 28)},
        {"M", 12, At(2023, 5, 15), At(2024, 5, 15)},
        {"q", 1, At(2023, 11, 30), At(2024, 2, 29)},
        {"d", 1, At(2024, 12, 31, 23), At(2025, 1, 1, 23)},
        {"d", -45445, At(2024, 6, 2), 0},
        {"y", 2, At(2024, 6, 2), At(2024, 6, 4)},
        {"w", 2, At(2024, 6, 2), At(2024, 6, 4)},
        {"ww", 2, At(2024, 6, 2), At(2024, 6, 16)},
        {"h", 1, At(2024, 6, 2, 23, 30), At(2024, 6, 3, 0, 30)},
        {"n", 90, At(2024, 6, 2, 10), At(2024, 6, 2, 11, 30)},
        {"s", -1, At(2024, 6, 2), At(2024, 6, 1, 23, 59, 59)},
    };
    // The fractions are rounded doubles, so the sums may differ in the last bits; 1e-9 of a day is
    // under a tenth of a millisecond.
    for (const Case& c : cases)
        EXPECT_NEAR(DateAdd(c.interval, c.n, c.from), c.want, 1e-9) << c.interval << ' ' << c.n;
    // Across serial 0 the time of day still counts forward.
    double before = DateAdd("n", -30, 0);
    EXPECT_EQ(Parts(before), (Ymd{1899, 12, 29}));
    EXPECT_EQ(Hour(before), 23);
    EXPECT_EQ(Minute(before), 30);
    EXPECT_EQ(ErrorOf([] { DateAdd("x", 1, 0); }), ErrInvalidCall);
    // The step is small but leads to year 10000.
    EXPECT_EQ(ErrorOf([] { DateAdd("yyyy", 1, At(9999, 6, 1)); }), ErrInvalidCall);
    EXPECT_EQ(ErrorOf([] { DateAdd("d", -1, At(100, 1, 1)); }), ErrInvalidCall);
    // Refused by the limit on the count, before any arithmetic could overflow.
    EXPECT_EQ(ErrorOf([] { DateAdd("m", 2000000000000000000L, 0); }), ErrInvalidCall);
    // Exactly at the limit on the count, so it gets through that check. It goes back about 4.6
    // million days, and the calendar's range refuses it.
    EXPECT_EQ(ErrorOf([] { DateAdd("s", -400000000000L, 0); }), ErrInvalidCall);
}

// Most rows sit just around a boundary: two minutes across midnight count as one day, and one
// second across a full minute as one minute. "w" counts elapsed weeks instead, so 13 days give 1
// and 14 give 2.
TEST(BasicDates, DateDiffCountsBoundaries) {
    struct Case { const char* interval; double a, b; long want; };
    const Case cases[] = {
        {"d", At(2024, 6, 2, 23, 59), At(2024, 6, 3, 0, 1), 1},
        {"d", At(2024, 6, 3), At(2024, 6, 1), -2},
        {"d", -1.5, At(1899, 12, 30, 1), 1},   // 29 December 1899, noon
        {"y", At(2024, 1, 1), At(2024, 12, 31), 365},
        {"yyyy", At(2023, 12, 31), At(2024, 1, 1), 1},
        {"q", At(2024, 3, 31), At(2024, 4, 1), 1},
        {"m", At(2024, 1, 31), At(2024, 2, 1), 1},
        {"m", At(2024, 3, 1), At(2023, 12, 31), -3},
        {"w", At(2024, 6, 1), At(2024, 6, 14), 1},
        {"w", At(2024, 6, 1), At(2024, 6, 15), 2},
        {"ww", At(2024, 6, 1), At(2024, 6, 2), 1},   // Saturday to Sunday crosses a week
        {"ww", At(2024, 6, 2), At(2024, 6, 8), 0},
        {"h", At(2024, 6, 2, 10, 59), At(2024, 6, 2, 11, 0), 1},
        {"n", At(2024, 6, 2, 10, 0, 59), At(2024, 6, 2, 10, 1, 0), 1},
        {"s", At(2024, 6, 2), At(2024, 6, 3), 86400},
    };
    for (const Case& c : cases) EXPECT_EQ(DateDiff(c.interval, c.a, c.b), c.want) << c.interval;
    // With Sunday as the first day the same two dates share a week and the answer would be 0.
    EXPECT_EQ(DateDiff("ww", At(2024, 6, 2), At(2024, 6, 3), vbMonday), 1);
}

TEST(BasicDates, DatePart) {
    double d = At(2024, 6, 2, 14, 5, 9);
    struct Case { const char* interval; int want; };
    // Day of the year: 31 + 29 + 31 + 30 + 31 + 2 = 154. Week: 153 days after 1 January, plus 1
    // because that was a Monday, is 154 / 7 + 1 = 23.
    const Case cases[] = {{"yyyy", 2024}, {"q", 2}, {"m", 6}, {"y", 154}, {"d", 2},
                          {"w", 1},       {"ww", 23}, {"h", 14}, {"n", 5}, {"s", 9}};
    for (const Case& c : cases) EXPECT_EQ(DatePart(c.interval, d), c.want) << c.interval;
    EXPECT_EQ(DatePart("ww", At(2024, 1, 1)), 1);   // a Monday
    EXPECT_EQ(DatePart("ww", At(2024, 1, 6)), 1);
    EXPECT_EQ(DatePart("ww", At(2024, 1, 7)), 2);   // the first Sunday starts week 2
    // 2024 is a leap year.
    EXPECT_EQ(DatePart("y", At(2024, 12, 31)), 366);
    EXPECT_EQ(DatePart("w", d, vbMonday), 7);
}

TEST(BasicDates, MonthAndWeekdayNames) {
    EXPECT_EQ(MonthName(1), "January");
    EXPECT_EQ(MonthName(9, true), "Sep");
    EXPECT_EQ(WeekdayName(1), "Sunday");
    EXPECT_EQ(WeekdayName(7, true), "Sat");
    // Number 1 means the chosen first day, not Sunday.
    EXPECT_EQ(WeekdayName(1, false, vbMonday), "Monday");
    EXPECT_EQ(ErrorOf([] { MonthName(13); }), ErrInvalidCall);
    EXPECT_EQ(ErrorOf([] { WeekdayName(0); }), ErrInvalidCall);
}

// The rows cover month-first and year-first numbers, month names, weekday names in front, and
// times alone or after a date. None needs a current year, so the calls below leave it out.
TEST(BasicDates, DateTextsMonthBeforeDay) {
    const double june2 = DateSerial(2024, 6, 2);
    struct Case { const char* text; double want; };
    const Case cases[] = {
        {"06/02/2024", june2},
        {"6/2/2024", june2},
        {" 6/2/24 ", june2},
        {"6-2-2024", june2},
        {"2024-06-02", june2},
        {"2024/6/2", june2},
        {"June 2, 2024", june2},
        {"jun 2 2024", june2},
        {"2 Jun 2024", june2},
        {"02-Jun-24", june2},
        {"Sunday, June 2, 2024", june2},
        {"Sun 06/02/2024", june2},
        {"13/1/2024", DateSerial(2024, 1, 13)},   // no 13th month: day and month swap
        {"6/2024", DateSerial(2024, 6, 1)},
        {"June 2024", DateSerial(2024, 6, 1)},
        {"1/1/29", DateSerial(2029, 1, 1)},
        {"1/1/30", DateSerial(1930, 1, 1)},
        {"2/29/2024", DateSerial(2024, 2, 29)},
        {"12/31/9999", DateSerial(9999, 12, 31)},
        {"10:30", TimeSerial(10, 30, 0)},
        {"10:30 PM", TimeSerial(22, 30, 0)},
        {"10:30pm", TimeSerial(22, 30, 0)},
        {"12:00 AM", 0},
        {"12:15 PM", TimeSerial(12, 15, 0)},
        {"6:05:09 a", TimeSerial(6, 5, 9)},
        {"06/02/2024 14:05:09", june2 + TimeSerial(14, 5, 9)},
        {"6/2/2024 2:05 PM", june2 + TimeSerial(14, 5, 0)},
    };
    for (const Case& c : cases) {
        // Both functions are asked, so a text accepted by one and refused by the other shows up.
        EXPECT_TRUE(IsDate(c.text)) << '"' << c.text << '"';
        EXPECT_NEAR(CDate(c.text), c.want, 1e-9) << '"' << c.text << '"';
    }
}

TEST(BasicDates, TextsThatAreNotDates) {
    // Near misses, refused for different reasons: "10 PM" has no colon, "13:00 PM" has an hour
    // above 12, "1/1/099" is a three-digit year below 100, "6/2/2024 10:30:15:01" has one time
    // part too many, and "Sunday" alone names no date.
    for (const char* text : {"", "   ", "abc", "12", "06022024", "1.5", "2/30/2024", "2/29/2023",
                             "13/13/2024", "0/1/2024", "6//2024", "6/2/", "/6/2", "6/2/2024/1",
                             "25:00", "10:60", "10:30:61", "13:00 PM", "10 PM", "6/2/2024 x",
                             "June", "June 40, 2024", "Jun Jul 2024", "1/1/10000", "1/1/099",
                             "-6/2/2024", "6/2/2024 10:30:15:01", "a:10:30", "Sunday"}) {
        EXPECT_FALSE(IsDate(text)) << '"' << text << '"';
        EXPECT_EQ(ErrorOf([&] { CDate(text); }), ErrTypeMismatch) << '"' << text << '"';
    }
}

TEST(BasicDates, DateWithoutYearNeedsTheCurrentYear) {
    // A current year of 0, the default, means none was given.
    EXPECT_FALSE(IsDate("6/2"));
    EXPECT_FALSE(IsDate("Jun 2"));
    EXPECT_EQ(CDate("6/2", 2024), DateSerial(2024, 6, 2));
    EXPECT_EQ(CDate("Jun 2", 2024), DateSerial(2024, 6, 2));
    // The given year also decides whether 29 February exists.
    EXPECT_TRUE(IsDate("2/29", 2024));
    EXPECT_FALSE(IsDate("2/29", 2023));
    // A year in the text wins over the one passed in.
    EXPECT_EQ(CDate("6/2/2023", 2024), DateSerial(2023, 6, 2));
}

// The leap years of the centuries, and the edges of a day, a month and the calendar.
TEST(BasicDatesEdges, CenturyLeapYearsAndTheDayAfter) {
    // Century years are leap years when 400 divides them: 2000 and 2400 are, 1900 and 2100 are
    // not. The other rows try day 0 and the last days of months.
    const struct {
        const char* text;
        bool date;
    } texts[] = {{"2/29/2000", true}, {"2/29/1900", false}, {"2/29/2100", false}, {"2/29/2400", true},
                 {"2/29/1996", true}, {"2/28/1900", true},  {"3/1/2000", true},   {"2/0/2024", false},
                 {"1/31/2024", true}, {"4/31/2024", false}, {"12/31/9999", true}, {"1/0/2000", false}};
    for (const auto& t : texts) EXPECT_EQ(IsDate(t.text), t.date) << t.text;

    // 29 February 2000 is a day of its own between the 28th and 1 March.
    const double feb28 = DateSerial(2000, 2, 28);
    EXPECT_EQ(CDate("2/29/2000"), feb28 + 1);
    EXPECT_EQ(CDate("3/1/2000"), feb28 + 2);
    // Day 0 of March has to find the leap day too.
    EXPECT_EQ(DateSerial(2000, 3, 0), feb28 + 1);
    EXPECT_EQ(Day(feb28 + 1), 29);
    EXPECT_EQ(Month(feb28 + 2), 3);
    EXPECT_EQ(Day(feb28 + 2), 1);
    // 1900 and 2100 have no 29 February, so 1 March follows directly on the 28th.
    EXPECT_EQ(DateSerial(1900, 3, 1) - DateSerial(1900, 2, 28), 1);
    EXPECT_EQ(DateSerial(2100, 3, 1) - DateSerial(2100, 2, 28), 1);
    // Measured over the whole year, the century rule gives 366 days for 2000 and 365 for 1900.
    EXPECT_EQ(DateSerial(2001, 1, 1) - DateSerial(2000, 1, 1), 366);
    EXPECT_EQ(DateSerial(1901, 1, 1) - DateSerial(1900, 1, 1), 365);
    // The leap day is clamped to the 28th in a common year, while 31 January 2000 keeps the 29th.
    EXPECT_EQ(DateAdd("yyyy", 1, CDate("2/29/2000")), DateSerial(2001, 2, 28));
    EXPECT_EQ(DateAdd("m", 1, DateSerial(2000, 1, 31)), DateSerial(2000, 2, 29));

    // The last year of the calendar is in it.
    EXPECT_EQ(Year(DateSerial(9999, 12, 31)), 9999);
    EXPECT_EQ(Day(DateSerial(9999, 12, 31)), 31);

    // A time a hair short of midnight is read as the next day's midnight.
    const double almost = DateSerial(2024, 6, 2) + 0.999999999;
    // 0.999999999 * 86400 is about 86399.9999, which rounds to 86400 and carries into the next
    // day.
    EXPECT_EQ(Day(almost), 3);
    EXPECT_EQ(Hour(almost), 0);
    EXPECT_EQ(Second(almost), 0);
}
