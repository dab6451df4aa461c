// platform/data/DateText.cpp -- date, number and boolean texts of the data layer, in the
// terms of Visual Basic's own conversions.
#include "platform/data/DateText.h"

#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"

namespace data {

double SerialOfDate(int year, int month, int day) { return basic::DateSerial(year, month, day); }

// Writes all four outputs unconditionally, so none may be null. The time comes back as whole
// seconds since midnight: 13:02:03 gives 13 * 3600 + 2 * 60 + 3 = 46923.
void DateOfSerial(double serial, int* year, int* month, int* day, int* secondsOfDay) {
    *year = basic::Year(serial);
    *month = basic::Month(serial);
    *day = basic::Day(serial);
    *secondsOfDay = basic::Hour(serial) * 3600 + basic::Minute(serial) * 60 + basic::Second(serial);
}

namespace {
// Judged in whole seconds, so a serial at exactly midnight counts as a bare date and its text
// carries no time.
bool HasTimeOfDay(double serial) {
    return basic::Hour(serial) != 0 || basic::Minute(serial) != 0 || basic::Second(serial) != 0;
}
} // namespace

std::string DateToText(double serial) {
    std::string out = basic::Format(serial, "mm/dd/yyyy");
    if (HasTimeOfDay(serial)) out += basic::Format(serial, " hh:nn:ss AM/PM");
    return out;
}

std::string DateLiteralText(double serial) {
    std::string out = basic::Format(serial, "mm/dd/yyyy");
    // Without an AM/PM marker the hours run to 23: 1:05:09 PM ends in 13:05:09 here, but in
    // 01:05:09 PM from DateToText.
    if (HasTimeOfDay(serial)) out += basic::Format(serial, " hh:nn:ss");
    return out;
}

bool ParseDateText(std::string_view text, double* serial) {
    // Text that is no date leaves *serial untouched.
    if (!basic::IsDate(text)) return false;
    *serial = basic::CDate(text);
    return true;
}

bool ParseBoolText(std::string_view text, bool* value) {
    // Case and outer spaces don't matter, but numbers such as "-1" and empty text return false
    // with *value unchanged.
    std::string t = basic::UCase(basic::Trim(text));
    if (t == "TRUE") { *value = true; return true; }
    if (t == "FALSE") { *value = false; return true; }
    return false;
}

} // namespace data
