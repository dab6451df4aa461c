/*
 * Turns numbers, dates and text into strings according to a Visual Basic style pattern. Format
 * tries the named formats first, then splits the pattern at its semicolons and lets the first
 * section decide between date and number formatting. The number path parses a section into items,
 * rounds the value in decimal and deals the digits out to the placeholders. The date path parses
 * tokens and prints each from the date value. Text is converted to a number or a date when
 * possible and then takes the same route. No state is kept between calls.
 */
#include "platform/basic/Format.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"

namespace basic {

namespace {

// ---- Patterns in general ---------------------------------------------------------------

// The sections of a pattern, split at the ";" that stand outside quotes and escapes.
std::vector<std::string> SplitSections(std::string_view pattern) {
    // Starting with one section means the result is never empty, so callers may read element 0
    // even for an empty pattern. Adjacent semicolons give empty sections: "0;;z" becomes "0", ""
    // and "z".
    std::vector<std::string> sections(1);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == ';') {
            sections.emplace_back();
            continue;
        }
        // Quotes and backslashes are copied along with the text they protect, because the number
        // and date parsers read them again later. Stripping them here would turn a quoted "d" into
        // a date token.
        sections.back() += c;
        if (c == '\\' && i + 1 < pattern.size()) {
            sections.back() += pattern[++i];
        } else if (c == '"') {
            size_t close = pattern.find('"', i + 1);
            // An unclosed quote runs to the end of the pattern, so semicolons after it do not
            // split.
            if (close == std::string_view::npos) close = pattern.size() - 1;
            sections.back() += pattern.substr(i + 1, close - i);
            i = close;
        }
    }
    return sections;
}

bool StartsWithNoCase(std::string_view s, size_t pos, std::string_view word) {
    // The subtraction is unsigned, so pos must not exceed s.size(); callers pass an index inside
    // the string.
    if (s.size() - pos < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (UCaseChar(s[pos + i]) != UCaseChar(word[i])) return false;
    return true;
}

// True when the pattern holds a date or time token outside quotes and escapes.
bool IsDatePattern(std::string_view pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = LCaseChar(pattern[i]);
        if (c == '\\') {
            // Skips the escaped character, so "\d" does not make a pattern a date pattern.
            ++i;
        } else if (c == '"') {
            size_t close = pattern.find('"', i + 1);
            // The rest of the pattern is literal text, and a token before the quote would already
            // have returned true.
            if (close == std::string_view::npos) return false;
            i = close;
        } else if (std::string_view("dmyhnswqc").find(c) != std::string_view::npos) {
            return true;
        } else if (StartsWithNoCase(pattern, i, "ttttt") || StartsWithNoCase(pattern, i, "am/pm") ||
                   StartsWithNoCase(pattern, i, "a/p") || StartsWithNoCase(pattern, i, "ampm")) {
            return true;
        }
    }
    return false;
}

// ---- Numbers -----------------------------------------------------------------------------

// A non-negative value rounded to `decimals` places, as decimal digits: the whole part
// without leading zeros (empty for zero) and exactly `decimals` fraction digits. The value
// is first written with 15 significant digits, and that decimal value rounds half away
// from zero.
struct Rounded {
    std::string whole;
    std::string fraction;
    bool IsZero() const {
        return whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
    }
};

// Works on the digits of the scientific notation, which has one digit before the point and 14
// after it. 1.005 is stored slightly below that value in binary but is written as
// 1.00500000000000; at two places the digits "100" are kept, the next digit is 5, and the result
// is 1.01.
Rounded RoundDecimal(double value, size_t decimals) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    long pointPos = std::atol(p + 1) + 1;   // digits before the decimal point
    if (value == 0) pointPos = 1;

    // Number of leading digits that survive. It can be zero or negative for small values: 0.0004
    // at two places has pointPos -3, so keep is -1 and the result is all zeros.
    long keep = pointPos + static_cast<long>(decimals);
    if (keep < 0) {
        digits.clear();
        pointPos = -static_cast<long>(decimals);
    } else if (keep < static_cast<long>(digits.size())) {
        bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            // Carries through trailing nines. With 9.996 at two places, "999" becomes "000", and
            // since no digit is left to raise, a 1 goes in front and the point moves right, giving
            // 10.00. The same branch handles keep == 0: 0.006 becomes a lone "1" that lands in the
            // second decimal place.
            long i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
    }
    // Lay the digits out around the point.
    Rounded r;
    // Positions outside the available digits are filled with zeros. A value of 1234567890123456789
    // therefore prints as 1234567890123460000, as only 15 digits were taken from it.
    for (long i = 0; i < pointPos; ++i)
        r.whole += i < static_cast<long>(digits.size()) ? digits[static_cast<size_t>(i)] : '0';
    for (long i = pointPos; i < pointPos + static_cast<long>(decimals); ++i)
        r.fraction += i >= 0 && i < static_cast<long>(digits.size()) ? digits[static_cast<size_t>(i)] : '0';
    // Zero reaches this point as "0" and leaves as an empty string. That lets "#" print nothing
    // for it, while a "0" placeholder pads the digit back in.
    size_t first = r.whole.find_first_not_of('0');
    r.whole.erase(0, first == std::string::npos ? r.whole.size() : first);
    return r;
}

// One item of a number section.
struct Item {
    enum Kind { Literal, Zero, Hash, Point, Comma, Percent } kind;
    std::string text;   // for literals
};

// Breaks a section into placeholders and literals, removing quotes and escapes on the way.
// Characters with no special meaning become literals of their own. A backslash at the very end has
// nothing to escape and is dropped, and an unclosed quote takes the rest of the section.
std::vector<Item> ParseNumberSection(std::string_view section) {
    std::vector<Item> items;
    for (size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
        case '0': items.push_back({Item::Zero, {}}); break;
        case '#': items.push_back({Item::Hash, {}}); break;
        case '.': items.push_back({Item::Point, {}}); break;
        case ',': items.push_back({Item::Comma, {}}); break;
        case '%': items.push_back({Item::Percent, "%"}); break;
        case '\\':
            if (i + 1 < section.size()) items.push_back({Item::Literal, std::string(1, section[++i])});
            break;
        case '"': {
            size_t close = section.find('"', i + 1);
            if (close == std::string_view::npos) close = section.size();
            items.push_back({Item::Literal, std::string(section.substr(i + 1, close - i - 1))});
            i = close;
            break;
        }
        default: items.push_back({Item::Literal, std::string(1, c)}); break;
        }
    }
    return items;
}

bool IsDigitItem(const Item& item) { return item.kind == Item::Zero || item.kind == Item::Hash; }

// Formats the magnitude `value` (not negative) with one number section. Sets `zero` when
// the printed digits are all zero, so that the caller drops the minus sign.
std::string FormatMagnitude(double value, std::string_view section, bool& zero) {
    std::vector<Item> items = ParseNumberSection(section);
    // Index of the first point, or items.size() when there is none, in which case all placeholders
    // count as whole ones. Later points are printed but do not move the boundary.
    size_t point = items.size();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == Item::Point) {
            point = i;
            break;
        }
    // Placeholders of the whole part, and whether a comma stands between two of them.
    std::vector<size_t> wholeSlots;
    bool grouping = false, sawComma = false;
    size_t decimals = 0, lastRequiredDecimal = 0;
    bool percent = false;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.kind == Item::Percent) percent = true;
        if (i < point) {
            if (IsDigitItem(it)) {
                // Grouping turns on at a whole placeholder that has both a comma and another
                // placeholder somewhere before it. In "#,##0" this happens at the second "#".
                if (sawComma && !wholeSlots.empty()) grouping = true;
                wholeSlots.push_back(i);
            } else if (it.kind == Item::Comma) {
                sawComma = true;
            }
        } else if (IsDigitItem(it)) {
            ++decimals;
            // Ends as the position of the last "0" after the point, which is the shortest fraction
            // that may be printed: "0.0#" has two decimals, of which one is required.
            if (it.kind == Item::Zero) lastRequiredDecimal = decimals;
        }
    }
    // Scaling must come before rounding so that the decimals apply to the percentage: 0.12345 with
    // "0.0%" is rounded as 12.345 and prints 12.3%. Several percent signs still scale once.
    if (percent) value *= 100;
    Rounded r = RoundDecimal(value, decimals);
    zero = r.IsZero();

    // The whole digits, padded with zeros to the placeholders from the first "0" on.
    std::string digits = r.whole;
    for (size_t k = 0; k < wholeSlots.size(); ++k)
        if (items[wholeSlots[k]].kind == Item::Zero) {
            // The first "0" makes all whole placeholders to its right required too, even those
            // written "#". With "0###" the value 7 is padded to 0007, whereas "#,##0" requires a
            // single digit.
            size_t required = wholeSlots.size() - k;
            if (digits.size() < required) digits.insert(0, required - digits.size(), '0');
            break;
        }
    // Hand the digits out from the right; the leftmost placeholder takes all that remain.
    std::vector<std::string> slotText(items.size());
    size_t next = digits.size(), emitted = 0;
    // Moves one digit, from right to left, to the front of a placeholder's text. The separator is
    // inserted before the digit, so it ends up to that digit's right, and none appears unless a
    // further digit follows on the left.
    auto take = [&](std::string& out) {
        --next;
        if (grouping && emitted > 0 && emitted % 3 == 0) out.insert(out.begin(), ',');
        out.insert(out.begin(), digits[next]);
        ++emitted;
    };
    // Assigning digits to placeholders rather than printing them as a block keeps literals in
    // place: 5551234 with "000-0000" gives 555-1234. When digits outnumber placeholders, the
    // leftmost takes the surplus: for 1234567 with "#,##0" it holds "1,234," and the other three
    // hold 5, 6 and 7.
    for (size_t k = wholeSlots.size(); k-- > 0;) {
        std::string& out = slotText[wholeSlots[k]];
        if (next > 0) take(out);
        if (k == 0)
            while (next > 0) take(out);
    }
    // The fraction, without the trailing zeros that fall on "#" placeholders.
    std::string fraction = r.fraction;
    while (fraction.size() > lastRequiredDecimal && fraction.back() == '0') fraction.pop_back();

    // Comma items add nothing here, as separators are already part of the slot texts. The point is
    // printed even if the fraction has been trimmed away, so 3 with "0.##" gives "3.".
    std::string out;
    size_t decimalIndex = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (i < point && IsDigitItem(it)) {
            out += slotText[i];
        } else if (IsDigitItem(it)) {
            if (decimalIndex < fraction.size()) out += fraction[decimalIndex];
            ++decimalIndex;
        } else if (it.kind == Item::Point) {
            out += '.';
        } else if (it.kind == Item::Literal || it.kind == Item::Percent) {
            out += it.text;
        }
    }
    return out;
}

// The section is chosen from the value before rounding, and an empty section falls back to the
// first. The second section gets no automatic minus sign, so the pattern must show the sign
// itself, as parentheses do. With the first section, -0.001 and "0.00" print 0.00, because the
// rounded digits are all zero.
std::string FormatNumber(double value, const std::vector<std::string>& sections) {
    bool zero = false;
    if (value == 0 && sections.size() >= 3 && !sections[2].empty())
        return FormatMagnitude(0, sections[2], zero);
    if (value < 0 && sections.size() >= 2 && !sections[1].empty())
        return FormatMagnitude(-value, sections[1], zero);
    std::string text = FormatMagnitude(std::fabs(value), sections[0], zero);
    return value < 0 && !zero ? "-" + text : text;
}

// ---- Dates -------------------------------------------------------------------------------

std::string Pad2(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// Declared ahead because GeneralDate and FormatDatePattern call each other. The recursion ends
// because the built-in patterns below contain no "c", "ddddd" or "ttttt" token; adding one that
// leads back to its own pattern would loop forever.
std::string FormatDatePattern(double date, std::string_view pattern);

const char kShortDate[] = "mm/dd/yyyy";
const char kLongDate[] = "dddd, mmmm d, yyyy";
const char kLongTime[] = "h:nn:ss AM/PM";

// The whole part of the value is the day and the fraction is the time of day. A value with no
// fraction prints the date alone; one whose whole part is 0, such as 0.5, prints just the time.
std::string GeneralDate(double date) {
    bool hasDay = std::trunc(date) != 0;
    bool hasTime = date != std::trunc(date);
    if (hasDay && hasTime) return FormatDatePattern(date, std::string(kShortDate) + " " + kLongTime);
    if (hasDay) return FormatDatePattern(date, kShortDate);
    return FormatDatePattern(date, kLongTime);
}

struct DateToken {
    enum Kind { Literal, Day, Month, Minute, Year, Hour, Second, Week, Quarter, General, LongTime,
                Meridiem } kind;
    int count = 0;      // letters in the token
    std::string text;   // literal text, or the AM/PM spelling
};

// Works in two passes: the first cuts the section into tokens, the second settles whether a short
// "m" run means month or minute, which needs the tokens on both sides.
std::vector<DateToken> ParseDateSection(std::string_view s) {
    std::vector<DateToken> tokens;
    auto literal = [&](std::string text) { tokens.push_back({DateToken::Literal, 0, std::move(text)}); };
    for (size_t i = 0; i < s.size();) {
        char c = LCaseChar(s[i]);
        // The multi-letter markers are tested before the single letters; otherwise the "m" in
        // "am/pm" would be read as a month.
        if (StartsWithNoCase(s, i, "am/pm") || StartsWithNoCase(s, i, "a/p")) {
            size_t len = StartsWithNoCase(s, i, "am/pm") ? 5 : 3;
            tokens.push_back({DateToken::Meridiem, 0, std::string(s.substr(i, len))});
            i += len;
            continue;
        }
        if (StartsWithNoCase(s, i, "ampm")) {
            // Stored with a slash because Meridiem splits the spelling there.
            tokens.push_back({DateToken::Meridiem, 0, "AM/PM"});
            i += 4;
            continue;
        }
        if (StartsWithNoCase(s, i, "ttttt")) {
            tokens.push_back({DateToken::LongTime, 5, {}});
            i += 5;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < s.size()) literal(std::string(1, s[i + 1]));
            i += 2;
            continue;
        }
        if (c == '"') {
            size_t close = s.find('"', i + 1);
            if (close == std::string_view::npos) close = s.size();
            literal(std::string(s.substr(i + 1, close - i - 1)));
            i = close + 1;
            continue;
        }
        DateToken::Kind kind;
        switch (c) {
        case 'd': kind = DateToken::Day; break;
        case 'm': kind = DateToken::Month; break;
        case 'y': kind = DateToken::Year; break;
        case 'h': kind = DateToken::Hour; break;
        case 'n': kind = DateToken::Minute; break;
        case 's': kind = DateToken::Second; break;
        case 'w': kind = DateToken::Week; break;
        case 'q': kind = DateToken::Quarter; break;
        case 'c': kind = DateToken::General; break;
        default:
            literal(std::string(1, s[i]));
            ++i;
            continue;
        }
        // A run of the same letter, in either case, forms one token, and its length later selects
        // the style.
        size_t j = i;
        while (j < s.size() && LCaseChar(s[j]) == c) ++j;
        tokens.push_back({kind, static_cast<int>(j - i), {}});
        i = j;
    }
    // "m" and "mm" next to an hour or a second are the minute.
    auto neighbour = [&](size_t i, int step) -> const DateToken* {
        for (long k = static_cast<long>(i) + step; k >= 0 && k < static_cast<long>(tokens.size()); k += step)
            if (tokens[static_cast<size_t>(k)].kind != DateToken::Literal) return &tokens[static_cast<size_t>(k)];
        return nullptr;
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        DateToken& t = tokens[i];
        // Runs of three or more letters are month names and stay months. In "hh:mm:ss" the middle
        // token becomes the minute; in "mm/dd/yyyy" it stays the month.
        if (t.kind != DateToken::Month || t.count > 2) continue;
        const DateToken* before = neighbour(i, -1);
        const DateToken* after = neighbour(i, +1);
        if ((before && before->kind == DateToken::Hour) || (after && after->kind == DateToken::Second))
            t.kind = DateToken::Minute;
    }
    return tokens;
}

std::string Meridiem(const std::string& spelling, bool pm) {
    // "AM/PM" prints AM or PM in the case of its letters; "A/P" prints A or P likewise.
    size_t slash = spelling.find('/');
    return pm ? spelling.substr(slash + 1) : spelling.substr(0, slash);
}

std::string FormatDatePattern(double date, std::string_view pattern) {
    std::vector<DateToken> tokens = ParseDateSection(pattern);
    bool twelveHour = false;
    // The whole list is scanned before printing, since the AM/PM marker usually stands after the
    // hour it affects.
    for (const DateToken& t : tokens) twelveHour = twelveHour || t.kind == DateToken::Meridiem;
    int hour = Hour(date);
    std::string out;
    for (const DateToken& t : tokens) {
        int n = t.count;
        switch (t.kind) {
        case DateToken::Literal: out += t.text; break;
        case DateToken::Day:
            if (n == 1) out += std::to_string(Day(date));
            else if (n == 2) out += Pad2(Day(date));
            else if (n == 3) out += WeekdayName(Weekday(date), true);
            else if (n == 4) out += WeekdayName(Weekday(date));
            else if (n == 5) out += FormatDatePattern(date, kShortDate);
            else out += FormatDatePattern(date, kLongDate);
            break;
        case DateToken::Month:
            if (n == 1) out += std::to_string(Month(date));
            else if (n == 2) out += Pad2(Month(date));
            else if (n == 3) out += MonthName(Month(date), true);
            else out += MonthName(Month(date));
            break;
        case DateToken::Minute: out += n == 1 ? std::to_string(Minute(date)) : Pad2(Minute(date)); break;
        case DateToken::Second: out += n == 1 ? std::to_string(Second(date)) : Pad2(Second(date)); break;
        case DateToken::Hour: {
            // On the 12-hour clock both 0 and 12 print as 12, and 13 prints as 1.
            int h = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            out += n == 1 ? std::to_string(h) : Pad2(h);
            break;
        }
        case DateToken::Year:
            // A single "y" is the day of the year, not a short year. Two or three letters give the
            // last two digits, so 2007 prints as 07.
            if (n == 1) out += std::to_string(DatePart("y", date));
            else if (n <= 3) out += Pad2(Year(date) % 100);
            else out += std::to_string(Year(date));
            break;
        case DateToken::Week:
            // One "w" prints the weekday number; longer runs print the week of the year.
            out += std::to_string(n == 1 ? Weekday(date) : DatePart("ww", date));
            break;
        case DateToken::Quarter: out += std::to_string(DatePart("q", date)); break;
        case DateToken::General: out += GeneralDate(date); break;
        case DateToken::LongTime: out += FormatDatePattern(date, kLongTime); break;
        case DateToken::Meridiem: out += Meridiem(t.text, hour >= 12); break;
        }
    }
    return out;
}

// ---- Named formats -----------------------------------------------------------------------

bool NamedFormat(double value, std::string_view pattern, std::string& out) {
    std::string name = LCase(pattern);
    auto word = [&](const char* yes, const char* no) { out = value != 0 ? yes : no; };
    if (name == "general number") out = CStr(value);
    else if (name == "currency") out = FormatNumber(value, {"$#,##0.00", "($#,##0.00)"});
    else if (name == "fixed") out = FormatNumber(value, {"0.00"});
    else if (name == "standard") out = FormatNumber(value, {"#,##0.00"});
    else if (name == "percent") out = FormatNumber(value, {"0.00%"});
    else if (name == "yes/no") word("Yes", "No");
    else if (name == "true/false") word("True", "False");
    else if (name == "on/off") word("On", "Off");
    else if (name == "general date") out = GeneralDate(value);
    else if (name == "long date") out = FormatDatePattern(value, kLongDate);
    else if (name == "medium date") out = FormatDatePattern(value, "dd-mmm-yy");
    else if (name == "short date") out = FormatDatePattern(value, kShortDate);
    else if (name == "long time") out = FormatDatePattern(value, kLongTime);
    else if (name == "medium time") out = FormatDatePattern(value, "hh:nn AM/PM");
    else if (name == "short time") out = FormatDatePattern(value, "hh:nn");
    else return false;
    return true;
}

bool IsNamedDateFormat(std::string_view pattern) {
    std::string name = LCase(pattern);
    return name == "general date" || name == "long date" || name == "medium date" ||
           name == "short date" || name == "long time" || name == "medium time" ||
           name == "short time";
}

} // namespace

std::string Format(double value, std::string_view pattern) {
    if (pattern.empty()) return CStr(value);
    std::string named;
    // Names must be tried before the pattern is examined, because their letters would pass for
    // date tokens: "Fixed" contains a "d" and "Currency" starts with "c".
    if (NamedFormat(value, pattern, named)) return named;
    std::vector<std::string> sections = SplitSections(pattern);
    // The first section alone decides the kind, and a date pattern ignores any further sections.
    if (IsDatePattern(sections[0])) return FormatDatePattern(value, sections[0]);
    return FormatNumber(value, sections);
}

std::string Format(double value) { return CStr(value); }

// Numeric text is tried first, so "5" with a date pattern is formatted as the date value 5. Other
// text is read as a date only when the pattern asks for one; text that fits neither comes back
// unchanged, without an error.
std::string Format(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return std::string(text);
    if (IsNumeric(text)) return Format(CDbl(text), pattern);
    // The section list is a temporary that lives until the end of this statement, long enough for
    // the view passed to IsDatePattern.
    bool datePattern = IsNamedDateFormat(pattern) || IsDatePattern(SplitSections(pattern)[0]);
    if (datePattern && IsDate(text)) return Format(CDate(text), pattern);
    return std::string(text);
}

} // namespace basic
