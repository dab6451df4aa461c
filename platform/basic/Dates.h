// platform/basic/Dates.h -- Visual Basic's date serials and date functions.
//
// A date-time is a double: whole days since 30 December 1899 (serial 0), the fraction
// the time of day (0.5 is noon). As in Visual Basic, a negative serial counts its days
// backwards but its fraction forwards: -1.25 is 29 December 1899, 06:00. Date-only
// serials in records are 32-bit day counts on the same scale. Valid dates run from
// 1 January 100 to 31 December 9999; a result outside raises error 5, a serial beyond
// +/-3,000,000 given to these functions error 6 "Overflow". Times are read to
// the nearest second, as Visual Basic does.
//
// There is no clock here: "today" belongs to platform/os and is passed in where needed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace basic {

constexpr int vbSunday = 1;   // Weekday numbers: Sunday = 1 ... Saturday = 7
constexpr int vbMonday = 2;
constexpr int vbSaturday = 7;

// The serial of a date. Months and days outside their range carry over as in Visual
// Basic (month 13 is January of the next year, day 0 the last day of the month before);
// years 0-29 mean 2000-2029 and 30-99 mean 1930-1999.
double DateSerial(int year, int month, int day);
// The fraction of a time of day; values outside their range carry over (TimeSerial(0,
// 90, 0) is 1:30); the result may be negative or exceed a day.
double TimeSerial(int hour, int minute, int second);

int Year(double date);
int Month(double date);
int Day(double date);
// The three at once, for callers that write many dates.
struct CalendarDate {
    int Year, Month, Day;
};
CalendarDate YearMonthDay(double date);
int Hour(double date);
int Minute(double date);
int Second(double date);
// 1 for `firstDayOfWeek`, ... 7; by default Sunday = 1.
int Weekday(double date, int firstDayOfWeek = vbSunday);

// Intervals, in any letter case: "yyyy" years, "q" quarters, "m" months, "y" / "d" / "w"
// days (DateAdd) or day of year / day / weekday (DatePart), "ww" weeks, "h" hours,
// "n" minutes, "s" seconds. Any other interval raises error 5.
//
// Adds `number` intervals. Adding months, quarters or years keeps the time of day and
// clamps the day to the last day of the target month (29 February + 1 year = 28 February).
double DateAdd(std::string_view interval, long number, double date);
// The number of interval boundaries from `date1` to `date2` (negative when date2 is
// earlier): "d" counts midnights, "h" hour boundaries, "yyyy" year ends, "ww" the
// `firstDayOfWeek`s passed, "w" whole weeks of seven days.
long DateDiff(std::string_view interval, double date1, double date2,
              int firstDayOfWeek = vbSunday);
// One part of a date; "ww" counts the week holding 1 January as week 1.
int DatePart(std::string_view interval, double date, int firstDayOfWeek = vbSunday);

// "January" / "Jan" for month 1..12; "Sunday" / "Sun" for weekday 1..7 counted from
// `firstDayOfWeek`. Out of range raises error 5.
std::string MonthName(int month, bool abbreviate = false);
std::string WeekdayName(int weekday, bool abbreviate = false, int firstDayOfWeek = vbSunday);

// Text as a date, with the short date fixed to month before day (mm/dd/yyyy) whatever the
// desktop's locale. Accepted, with blanks around:
// - a date of numbers separated by "/" or "-": m/d/y, or y/m/d when the first number
//   has 3 or 4 digits; m/d when `currentYear` is given (not 0); when the month would be
//   above 12 and the day is not, the two swap, as Visual Basic does ("13/1/2024" is
//   13 January). A 1- or 2-digit year is 2000-2029 for 0-29 and 1930-1999 for 30-99.
// - a month name, full or in three letters, with day and year: "June 2, 2024",
//   "2 Jun 2024", "02-Jun-24", "Jun 2 2024"; a leading weekday name is ignored
//   ("Sunday, June 2, 2024", "Sun 06/02/2024"). "m/yyyy" and "June 2024" are the 1st.
// - a time h:mm or h:mm:ss with optional "AM"/"PM" (or "A"/"P"), alone or after a date.
// A date that does not exist (2/30/2024) is not a date.
bool IsDate(std::string_view text, int currentYear = 0);
// The serial of the text; error 13 "Type mismatch" when IsDate is False.
double CDate(std::string_view text, int currentYear = 0);

} // namespace basic
