/*
 * Turns date serials into calendar dates and times and back, steps and compares them by intervals,
 * and reads dates from text. A serial comes in through SplitSerial, which yields a day and a
 * second of that day; adding kEpoch to the day makes it fit CivilFromDays. Dates go out through
 * MakeSerial, which holds the check of the calendar's range. Text passes through Tokenize, then
 * TakeTime, then one of two date readers; these report bad text as an empty optional, and CDate
 * turns that into an error.
 */
#include "platform/basic/Dates.h"

#include <cmath>
#include <optional>
#include <vector>

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"

namespace basic {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Days from 1 January 1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years run from March here, so January and February belong to the year before and the leap
    // day comes last: 29 February 2024 falls in year 2023.
    y -= m <= 2;
    // Integer division cuts toward zero, so a negative year is first moved down by 399: year -1
    // gives era -1, not 0.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // (153 * k + 2) / 5 is the number of days before month k, with March as 0: for April, k = 1,
    // it gives 31.
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years; 719468 is the distance from 1 March of year 0 to
    // 1 January 1970.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil. It takes days from 1970, so a serial day needs kEpoch added first.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. On the era's last day, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; a plain division would give 400, a year the era does not
    // have.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula of DaysFromCivil: day 31 of the March-based year gives (155 + 2) /
    // 153 = 1, April.
    int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the calendar year they were taken from.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// -25569: what to add to a serial day to get days from 1970. It must stay above the two limits
// below, which are computed from it when the program starts, in the order written.
const int64_t kEpoch = DaysFromCivil(1899, 12, 30);
const int64_t kFirstDay = DaysFromCivil(100, 1, 1) - kEpoch;
const int64_t kLastDay = DaysFromCivil(9999, 12, 31) - kEpoch;

// Rounds down where "/" cuts toward zero, so FloorDiv(-1, 12) is -1 and FloorMod(-1, 12) is 11.
// With a positive divisor the remainder is never negative, and the month, weekday and time
// arithmetic rely on that.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// A serial split into its calendar day and the second of that day, rounded to the
// nearest second. The day is the whole part; the fraction counts forward even for
// negative serials.
struct Split {
    int64_t day;
    // 0..86399, counted from midnight also when the day is negative.
    int64_t second;
};

Split SplitSerial(double date) {
    // NaN passes the size test, since it compares false, so it needs the check of its own. Both
    // come before the cast below, which is undefined for values int64_t cannot hold.
    if (!std::isfinite(date) || std::fabs(date) > 3.0e6) Raise(ErrOverflow);
    double whole = std::trunc(date);
    int64_t day = static_cast<int64_t>(whole);
    int64_t second = std::llround(std::fabs(date - whole) * kSecondsPerDay);
    // Rounding can fill the day: 86399.6 seconds become 86400, which is second 0 of the next day.
    if (second >= kSecondsPerDay) {
        second -= kSecondsPerDay;
        ++day;
    }
    return {day, second};
}

// The inverse of SplitSerial; `second` must be 0..86399. Below zero the fraction is subtracted, so
// day -1 with second 21600 becomes -1.25.
double MakeSerial(int64_t day, int64_t second) {
    if (day < kFirstDay || day > kLastDay) Raise(ErrInvalidCall);
    double fraction = static_cast<double>(second) / kSecondsPerDay;
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

// Seconds on one straight time line, for arithmetic across the negative serials.
int64_t Linear(double date) {
    // Serials cannot simply be subtracted below 0, where a later time has a smaller value. Here
    // -1.25 becomes -86400 + 21600 = -64800, and later is always larger.
    Split s = SplitSerial(date);
    return s.day * kSecondsPerDay + s.second;
}

// Rounding down keeps the second positive: -1800 is day -1, second 84600, which is 23:30 on 29
// December 1899.
double FromLinear(int64_t linear) {
    return MakeSerial(FloorDiv(linear, kSecondsPerDay), FloorMod(linear, kSecondsPerDay));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1..12, as it indexes the table unchecked; the callers see to that.
int DaysInMonth(int y, int m) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// 29 becomes 2029, 30 becomes 1930, and 100 or more stays as it is. A negative year would be
// windowed as well, so DateSerial refuses it beforehand.
int WindowYear(int y) { return y < 30 ? 2000 + y : y < 100 ? 1900 + y : y; }

// Day number (serial) of a valid calendar date; nothing outside 100..9999.
std::optional<int64_t> DayOf(int y, int m, int d) {
    // The month is tested before DaysInMonth uses it as an index, so the order of these conditions
    // matters.
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m))
        return std::nullopt;
    return DaysFromCivil(y, m, d) - kEpoch;
}

int CheckFirstDay(int firstDayOfWeek) {
    if (firstDayOfWeek == 0) return vbSunday;   // "the system's": Sunday here
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7) Raise(ErrInvalidCall);
    return firstDayOfWeek;
}

int WeekdayOfDay(int64_t day, int firstDayOfWeek) {
    // Serial 0 gives 6 + 1 = 7, and serial -1 gives 5 + 1 = 6, a Friday; a plain % would go
    // negative further back.
    int sundayBased = static_cast<int>(FloorMod(day + 6, 7)) + 1;   // serial 0 is a Saturday
    // The + 7 keeps the left side of % from going negative: a Sunday in a week that starts on
    // Monday is (1 - 2 + 7) % 7 + 1 = 7.
    return (sundayBased - CheckFirstDay(firstDayOfWeek) + 7) % 7 + 1;
}

// DayOfYear, Day and Weekday are kept apart because DatePart and DateDiff treat them differently,
// though DateAdd does not.
enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

// The whole text must match, with no trimming. Note that "m" is months and "n" minutes.
Interval ParseInterval(std::string_view text) {
    std::string i = LCase(text);
    if (i == "yyyy") return Interval::Year;
    if (i == "q") return Interval::Quarter;
    if (i == "m") return Interval::Month;
    if (i == "y") return Interval::DayOfYear;
    if (i == "d") return Interval::Day;
    if (i == "w") return Interval::Weekday;
    if (i == "ww") return Interval::Week;
    if (i == "h") return Interval::Hour;
    if (i == "n") return Interval::Minute;
    if (i == "s") return Interval::Second;
    Raise(ErrInvalidCall);
}

double AddMonths(double date, int64_t months) {
    Split s = SplitSerial(date);
    Civil c = CivilFromDays(s.day + kEpoch);
    // Months counted in one number let a step carry over years both ways: January 2024 is 24288,
    // one month less is 24287, and that splits into 2023 and month 12.
    int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    int64_t year = FloorDiv(index, 12);
    int month = static_cast<int>(FloorMod(index, 12)) + 1;
    // This comes before the casts to int below, which a year from a very large count would not
    // survive.
    if (year < 100 || year > 9999) Raise(ErrInvalidCall);
    // 31 January 2024 plus one month has day min(31, 29) = 29.
    int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    return MakeSerial(DaysFromCivil(year, month, day) - kEpoch, s.second);
}

// Serves both the names given out and the words read from text; the first three letters are the
// short form, so spelling and order matter to both.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
// Starts with Sunday, so that index 0 matches vbSunday = 1.
const char* const kWeekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

} // namespace

double DateSerial(int year, int month, int day) {
    if (year < 0) Raise(ErrInvalidCall);
    // Month -1 of 2024 gives 24288 - 2 = 24286, which is November 2023.
    int64_t index = static_cast<int64_t>(WindowYear(year)) * 12 + (month - 1);
    int64_t y = FloorDiv(index, 12);
    int m = static_cast<int>(FloorMod(index, 12)) + 1;
    if (y < 100 || y > 9999) Raise(ErrInvalidCall);
    // The day is added as an offset from the first of the month, so day 0 or 32 runs into the
    // neighbouring month. MakeSerial then checks the day really reached.
    return MakeSerial(DaysFromCivil(y, m, 1) - kEpoch + (day - 1), 0);
}

// The parts are summed with their signs and not folded into one day: (6, -15, 0) is 21600 - 900 =
// 20700 seconds, 5:45.
double TimeSerial(int hour, int minute, int second) {
    int64_t total = static_cast<int64_t>(hour) * 3600 + static_cast<int64_t>(minute) * 60 + second;
    return static_cast<double>(total) / kSecondsPerDay;
}

int Year(double date) { return CivilFromDays(SplitSerial(date).day + kEpoch).year; }
int Month(double date) { return CivilFromDays(SplitSerial(date).day + kEpoch).month; }
int Day(double date) { return CivilFromDays(SplitSerial(date).day + kEpoch).day; }
// Splits and converts once, where calling Year, Month and Day does it three times.
CalendarDate YearMonthDay(double date) {
    const Civil c = CivilFromDays(SplitSerial(date).day + kEpoch);
    return {c.year, c.month, c.day};
}
int Hour(double date) { return static_cast<int>(SplitSerial(date).second / 3600); }
int Minute(double date) { return static_cast<int>(SplitSerial(date).second / 60 % 60); }
int Second(double date) { return static_cast<int>(SplitSerial(date).second % 60); }

int Weekday(double date, int firstDayOfWeek) {
    return WeekdayOfDay(SplitSerial(date).day, firstDayOfWeek);
}

double DateAdd(std::string_view interval, long number, double date) {
    // No count beyond this (about the seconds from year 100 to 9999) can give a valid date;
    // refusing it early also keeps the arithmetic below from overflowing.
    if (number > 400000000000L || number < -400000000000L) Raise(ErrInvalidCall);
    int64_t n = number;
    switch (ParseInterval(interval)) {
    case Interval::Year: return AddMonths(date, n * 12);
    case Interval::Quarter: return AddMonths(date, n * 3);
    case Interval::Month: return AddMonths(date, n);
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday: {   // Visual Basic adds plain days for "w"
        Split s = SplitSerial(date);
        return MakeSerial(s.day + n, s.second);
    }
    case Interval::Week: {
        Split s = SplitSerial(date);
        return MakeSerial(s.day + 7 * n, s.second);
    }
    // Hours, minutes and seconds go over the straight time line, so a step across serial 0 comes
    // out right. With the limit above, n * 3600 stays within 1.44e15.
    case Interval::Hour: return FromLinear(Linear(date) + n * 3600);
    case Interval::Minute: return FromLinear(Linear(date) + n * 60);
    case Interval::Second: return FromLinear(Linear(date) + n);
    }
    Raise(ErrInvalidCall);
}

long DateDiff(std::string_view interval, double date1, double date2, int firstDayOfWeek) {
    Interval kind = ParseInterval(interval);
    Split a = SplitSerial(date1), b = SplitSerial(date2);
    Civil ca = CivilFromDays(a.day + kEpoch), cb = CivilFromDays(b.day + kEpoch);
    int64_t result = 0;
    switch (kind) {
    case Interval::Year: result = cb.year - ca.year; break;
    case Interval::Quarter:
        // Quarters numbered in one row: 31 March 2024 is 8096 and 1 April 8097, so one boundary
        // lies between them.
        result = (cb.year * 4 + (cb.month - 1) / 3) - (ca.year * 4 + (ca.month - 1) / 3);
        break;
    case Interval::Month: result = (cb.year * 12 + cb.month) - (ca.year * 12 + ca.month); break;
    case Interval::DayOfYear:
    case Interval::Day: result = b.day - a.day; break;
    // Cuts toward zero: 13 days are 1 week, -13 days are -1.
    case Interval::Weekday: result = (b.day - a.day) / 7; break;
    case Interval::Week: {
        // Both days move back to the start of their week, so the difference is a multiple of 7.
        // For 1 and 2 June 2024 the starts are 26 May and 2 June, which gives 1.
        int64_t startA = a.day - (WeekdayOfDay(a.day, firstDayOfWeek) - 1);
        int64_t startB = b.day - (WeekdayOfDay(b.day, firstDayOfWeek) - 1);
        result = (startB - startA) / 7;
        break;
    }
    // Each side is divided before subtracting, as boundaries count and not elapsed time: 10:59 to
    // 11:00 is 1. Rounding down keeps this true before serial 0.
    case Interval::Hour: result = FloorDiv(Linear(date2), 3600) - FloorDiv(Linear(date1), 3600); break;
    case Interval::Minute: result = FloorDiv(Linear(date2), 60) - FloorDiv(Linear(date1), 60); break;
    case Interval::Second: result = Linear(date2) - Linear(date1); break;
    }
    return static_cast<long>(result);
}

int DatePart(std::string_view interval, double date, int firstDayOfWeek) {
    Interval kind = ParseInterval(interval);
    Split s = SplitSerial(date);
    Civil c = CivilFromDays(s.day + kEpoch);
    int64_t jan1 = DaysFromCivil(c.year, 1, 1) - kEpoch;
    switch (kind) {
    case Interval::Year: return c.year;
    case Interval::Quarter: return (c.month - 1) / 3 + 1;
    case Interval::Month: return c.month;
    case Interval::DayOfYear: return static_cast<int>(s.day - jan1) + 1;
    case Interval::Day: return c.day;
    case Interval::Weekday: return WeekdayOfDay(s.day, firstDayOfWeek);
    case Interval::Week:
        // The days of the week before 1 January are added first. In 2024 that is a Monday, one day
        // in, so 7 January gives (6 + 1) / 7 + 1 = 2.
        return static_cast<int>((s.day - jan1 + WeekdayOfDay(jan1, firstDayOfWeek) - 1) / 7) + 1;
    case Interval::Hour: return static_cast<int>(s.second / 3600);
    case Interval::Minute: return static_cast<int>(s.second / 60 % 60);
    case Interval::Second: return static_cast<int>(s.second % 60);
    }
    Raise(ErrInvalidCall);
}

std::string MonthName(int month, bool abbreviate) {
    if (month < 1 || month > 12) Raise(ErrInvalidCall);
    std::string name = kMonths[month - 1];
    return abbreviate ? name.substr(0, 3) : name;
}

std::string WeekdayName(int weekday, bool abbreviate, int firstDayOfWeek) {
    if (weekday < 1 || weekday > 7) Raise(ErrInvalidCall);
    // Weekday 1 of a week that starts on Monday gives (0 + 2 - 1) % 7 = 1, the index of Monday.
    int index = (weekday - 1 + CheckFirstDay(firstDayOfWeek) - 1) % 7;
    std::string name = kWeekdays[index];
    return abbreviate ? name.substr(0, 3) : name;
}

// ---- Reading dates from text --------------------------------------------------------

namespace {

struct Token {
    enum Kind { Number, Word, Mark } kind;
    std::string text;   // the word in capitals, the digits, or the mark character
    // Set for a Number. The digits are kept beside it because their count matters: "99" is a
    // windowed year and "099" is not.
    int value = 0;
};

// A character counts as a letter when its capital and small forms differ, which digits and marks
// do not.
bool IsLetter(char c) { return UCaseChar(c) != LCaseChar(c); }

// Empty when a character fits no token, while blank text gives an empty list. Tokens need no blank
// between them: "10:30pm" splits into 10, ":", 30 and PM.
std::optional<std::vector<Token>> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (IsDigit(c)) {
            size_t j = i;
            while (j < text.size() && IsDigit(text[j])) ++j;
            std::string digits(text.substr(i, j - i));
            // Four digits are enough for a year; the limit also keeps std::stoi within range and
            // refuses "06022024".
            if (digits.size() > 4) return std::nullopt;
            tokens.push_back({Token::Number, digits, std::stoi(digits)});
            i = j;
        } else if (IsLetter(c)) {
            size_t j = i;
            while (j < text.size() && IsLetter(text[j])) ++j;
            tokens.push_back({Token::Word, UCase(text.substr(i, j - i))});
            i = j;
        } else if (c == '/' || c == '-' || c == ':' || c == ',' || c == '.') {
            tokens.push_back({Token::Mark, std::string(1, c)});
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

// 1..12 for a month's full name or its first three letters.
int MonthOfWord(const std::string& word) {
    // "JUNE" and "JUN" both give 6, while any other length, such as "JU", gives 0.
    for (int m = 1; m <= 12; ++m) {
        std::string full = UCase(kMonths[m - 1]);
        if (word == full || word == full.substr(0, 3)) return m;
    }
    return 0;
}

bool IsWeekdayWord(const std::string& word) {
    for (const char* name : kWeekdays) {
        std::string full = UCase(name);
        if (word == full || word == full.substr(0, 3)) return true;
    }
    return false;
}

bool IsMark(const Token& t, char c) { return t.kind == Token::Mark && t.text[0] == c; }

// Takes a trailing time ("h:mm", "h:mm:ss", then AM/PM) off `tokens`. False when the
// tokens hold a malformed time; `second` stays empty when there is no time at all.
bool TakeTime(std::vector<Token>& tokens, std::optional<int64_t>& second) {
    int meridiem = 0;   // 1 AM, 2 PM
    if (!tokens.empty() && tokens.back().kind == Token::Word) {
        const std::string& w = tokens.back().text;
        if (w == "AM" || w == "A") meridiem = 1;
        if (w == "PM" || w == "P") meridiem = 2;
        // Any other word stays in the list for the date readers, such as the month in "2 June".
        if (meridiem) tokens.pop_back();
    }
    // Find the number that starts the colon group at the end.
    size_t n = tokens.size();
    size_t parts = 0;
    size_t k = n;
    // Walks back from the end, a number and its colon at a time. In "6/2/2024 14:05:09" it stops
    // at 14, because 2024 and not a colon stands before it; `k` is then the index of 14 and
    // `parts` is 3.
    while (k >= 1 && tokens[k - 1].kind == Token::Number) {
        ++parts;
        if (k >= 2 && IsMark(tokens[k - 2], ':')) {
            k -= 2;
        } else {
            --k;
            break;
        }
    }
    if (parts < 2) return meridiem == 0;   // no colon group: AM/PM alone is no time
    // When nothing numeric stands before the first colon, as in "a:10:30", `k` is left on that
    // colon.
    if (parts > 3 || tokens[k].kind != Token::Number) return false;
    int h = tokens[k].value, m = tokens[k + 2].value;
    int s = parts == 3 ? tokens[k + 4].value : 0;
    if (tokens[k + 2].text.size() > 2 || (parts == 3 && tokens[k + 4].text.size() > 2)) return false;
    if (meridiem) {
        if (h > 12) return false;
        // 12 AM is hour 0, and 12 PM goes to 0 first and then back to 12.
        if (h == 12) h = 0;
        if (meridiem == 2) h += 12;
    }
    if (h > 23 || m > 59 || s > 59) return false;
    // Leaves just the date tokens for the caller. This and `second` change after the checks have
    // passed.
    tokens.resize(k);
    second = static_cast<int64_t>(h) * 3600 + m * 60 + s;
    return true;
}

std::optional<int> YearOf(const Token& t) {
    int y = t.text.size() <= 2 ? WindowYear(t.value) : t.value;
    // "099" is not windowed, so its value 99 lies before the calendar's first year.
    if (y < 100) return std::nullopt;
    return y;
}

std::optional<int64_t> NumericDate(const std::vector<Token>& tokens, int currentYear) {
    std::vector<const Token*> numbers;
    for (size_t i = 0; i < tokens.size(); ++i) {
        // Numbers must stand at the even places and separators at the odd ones, so "6//2024" and
        // "/6/2" fail here.
        bool wantNumber = i % 2 == 0;
        if (wantNumber != (tokens[i].kind == Token::Number)) return std::nullopt;
        if (!wantNumber && !IsMark(tokens[i], '/') && !IsMark(tokens[i], '-')) return std::nullopt;
        if (wantNumber) numbers.push_back(&tokens[i]);
    }
    if (tokens.size() % 2 == 0) return std::nullopt;   // ends with a separator
    int m, d, y;
    if (numbers.size() == 3) {
        // Three or four digits in front mean year first; the value is taken as it stands, and
        // DayOf refuses one below 100.
        if (numbers[0]->text.size() >= 3) {
            y = numbers[0]->value, m = numbers[1]->value, d = numbers[2]->value;
        } else {
            m = numbers[0]->value, d = numbers[1]->value;
            std::optional<int> year = YearOf(*numbers[2]);
            if (!year) return std::nullopt;
            y = *year;
        }
    } else if (numbers.size() == 2) {
        if (numbers[1]->text.size() >= 3) {   // m/yyyy: the first of the month
            m = numbers[0]->value, d = 1, y = numbers[1]->value;
        } else {
            if (currentYear == 0) return std::nullopt;
            m = numbers[0]->value, d = numbers[1]->value, y = currentYear;
        }
    } else {
        return std::nullopt;
    }
    // 13/1 becomes 13 January. 13/13 is left alone, and DayOf refuses it.
    if (m > 12 && d <= 12) std::swap(m, d);
    return DayOf(y, m, d);
}

std::optional<int64_t> NamedMonthDate(const std::vector<Token>& tokens, int currentYear) {
    int month = 0;
    size_t monthAt = 0;
    std::vector<const Token*> numbers;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == Token::Number) {
            numbers.push_back(&t);
        } else if (t.kind == Token::Word) {
            if (month || !MonthOfWord(t.text)) return std::nullopt;
            month = MonthOfWord(t.text);
            // How many numbers came before the month: 0 in "Jun 2 2024", 1 in "2 Jun 2024".
            monthAt = numbers.size();
        } else if (IsMark(t, ':')) {
            return std::nullopt;
        }
    }
    // The month may come first or after the day; after two numbers it is refused. Marks other than
    // ":" are skipped wherever they stand.
    if (!month || numbers.empty() || numbers.size() > 2 || monthAt > 1) return std::nullopt;
    int d, y;
    if (numbers.size() == 2) {
        d = numbers[0]->value;
        std::optional<int> year = YearOf(*numbers[1]);
        if (!year) return std::nullopt;
        y = *year;
    } else if (numbers[0]->text.size() >= 3) {   // "June 2024": the first of the month
        d = 1, y = numbers[0]->value;
    } else {
        if (currentYear == 0) return std::nullopt;
        d = numbers[0]->value, y = currentYear;
    }
    return DayOf(y, month, d);
}

std::optional<double> ParseDate(std::string_view text, int currentYear) {
    std::optional<std::vector<Token>> parsed = Tokenize(text);
    if (!parsed || parsed->empty()) return std::nullopt;
    std::vector<Token>& tokens = *parsed;

    std::optional<int64_t> second;
    // The time goes first, so that the date readers never meet its colons or its AM/PM.
    if (!TakeTime(tokens, second)) return std::nullopt;

    // A weekday name in front, with its comma, says nothing the date does not.
    if (!tokens.empty() && tokens[0].kind == Token::Word && IsWeekdayWord(tokens[0].text)) {
        tokens.erase(tokens.begin());
        if (!tokens.empty() && IsMark(tokens[0], ',')) tokens.erase(tokens.begin());
        // A weekday by itself or with just a time names no date.
        if (tokens.empty()) return std::nullopt;
    }
    if (tokens.empty()) {
        if (!second) return std::nullopt;
        // A time alone belongs to day 0: "10:30" is 0.4375.
        return MakeSerial(0, *second);
    }
    bool named = false;
    // One word left over is enough to choose the month-name reader, which refuses the text if that
    // word is no month.
    for (const Token& t : tokens) named = named || t.kind == Token::Word;
    std::optional<int64_t> day =
        named ? NamedMonthDate(tokens, currentYear) : NumericDate(tokens, currentYear);
    if (!day) return std::nullopt;
    return MakeSerial(*day, second.value_or(0));
}

} // namespace

bool IsDate(std::string_view text, int currentYear) {
    return ParseDate(text, currentYear).has_value();
}

// Uses the same reader as IsDate, so it raises exactly where IsDate is False.
double CDate(std::string_view text, int currentYear) {
    std::optional<double> date = ParseDate(text, currentYear);
    if (!date) Raise(ErrTypeMismatch);
    return *date;
}

} // namespace basic
