// platform/data/DateText.cpp -- date, number and boolean texts of the data layer.
#include "platform/data/DateText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace data {

namespace {

// Days from 1970-01-01 of a civil date (H. Hinnant's algorithm).
long DaysFromCivil(long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, int* y, int* m, int* d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long yy = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *y = static_cast<int>(yy + (*m <= 2));
}

constexpr long kSerialZero = -25569;   // 30 December 1899 counted from 1 January 1970

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[m - 1];
}

std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return "";
    size_t e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Splits "12/31/2024" style text into its numbers; false on anything else.
bool SplitNumbers(std::string_view s, char* sepOut, std::vector<int>* nums, std::vector<size_t>* lens) {
    char sep = 0;
    size_t i = 0;
    while (i < s.size()) {
        size_t start = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        if (i == start || i - start > 4) return false;
        nums->push_back(std::stoi(std::string(s.substr(start, i - start))));
        lens->push_back(i - start);
        if (i == s.size()) break;
        char c = s[i];
        if (c != '/' && c != '-' && c != '.' && c != ':') return false;
        if (sep && c != sep) return false;
        sep = c;
        ++i;
        if (i == s.size()) return false;
    }
    *sepOut = sep;
    return true;
}

bool ParseTime(std::string_view text, double* fraction) {
    std::string t = Trim(text);
    int ampm = 0;   // 1 AM, 2 PM
    if (t.size() >= 2) {
        std::string tail = t.substr(t.size() - 2);
        if (EqualsNoCase(tail, "AM")) ampm = 1;
        if (EqualsNoCase(tail, "PM")) ampm = 2;
        if (ampm) t = Trim(t.substr(0, t.size() - 2));
    }
    char sep;
    std::vector<int> n;
    std::vector<size_t> len;
    if (!SplitNumbers(t, &sep, &n, &len) || sep != ':' || n.size() < 2 || n.size() > 3) return false;
    int h = n[0], mi = n[1], s = n.size() == 3 ? n[2] : 0;
    if (ampm) {
        if (h < 1 || h > 12) return false;
        if (h == 12) h = 0;
        if (ampm == 2) h += 12;
    }
    if (h > 23 || mi > 59 || s > 59) return false;
    *fraction = (h * 3600 + mi * 60 + s) / 86400.0;
    return true;
}

} // namespace

double SerialOfDate(int year, int month, int day) {
    return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kSerialZero);
}

void DateOfSerial(double serial, int* year, int* month, int* day, int* secondsOfDay) {
    // A negative serial counts its days backwards but its time forwards (-1.25 is
    // 29 December 1899, 06:00).
    double whole = std::trunc(serial);
    double frac = std::fabs(serial - whole);
    long secs = std::lround(frac * 86400.0);
    long days = static_cast<long>(whole);
    if (secs >= 86400) {   // rounding up to the next midnight
        secs -= 86400;
        days += serial < 0 ? -1 : 1;
    }
    CivilFromDays(days + kSerialZero, year, month, day);
    *secondsOfDay = static_cast<int>(secs);
}

static std::string DateTextWith(double serial, bool twelveHour) {
    int y, m, d, s;
    DateOfSerial(serial, &y, &m, &d, &s);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", m, d, y);
    std::string out = buf;
    if (s != 0) {
        int h = s / 3600, mi = s / 60 % 60, se = s % 60;
        if (twelveHour) {
            int h12 = h % 12 == 0 ? 12 : h % 12;
            std::snprintf(buf, sizeof buf, " %02d:%02d:%02d %s", h12, mi, se, h < 12 ? "AM" : "PM");
        } else {
            std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", h, mi, se);
        }
        out += buf;
    }
    return out;
}

std::string DateToText(double serial) { return DateTextWith(serial, true); }
std::string DateLiteralText(double serial) { return DateTextWith(serial, false); }

bool ParseDateText(std::string_view text, double* serial) {
    std::string t = Trim(text);
    if (t.empty()) return false;
    std::string datePart = t, timePart;
    size_t sp = t.find(' ');
    if (sp != std::string::npos) {
        datePart = t.substr(0, sp);
        timePart = t.substr(sp + 1);
    }
    if (datePart.find(':') != std::string::npos) {   // a time alone
        double f;
        if (!timePart.empty() && !EqualsNoCase(Trim(timePart), "AM") && !EqualsNoCase(Trim(timePart), "PM"))
            return false;
        if (!ParseTime(t, &f)) return false;
        *serial = f;
        return true;
    }
    char sep;
    std::vector<int> n;
    std::vector<size_t> len;
    if (!SplitNumbers(datePart, &sep, &n, &len) || n.size() != 3 || sep == ':' || sep == 0) return false;
    int y, m, d;
    if (len[0] >= 3) {
        y = n[0]; m = n[1]; d = n[2];
    } else {
        m = n[0]; d = n[1]; y = n[2];
        if (len[2] <= 2) y += y < 30 ? 2000 : 1900;
    }
    if (y < 100 || y > 9999 || m < 1 || m > 12 || d < 1 || d > DaysInMonth(y, m)) return false;
    double f = 0;
    if (!timePart.empty() && !ParseTime(timePart, &f)) return false;
    *serial = SerialOfDate(y, m, d) + f;
    return true;
}

bool ParseBoolText(std::string_view text, bool* value) {
    std::string t = Trim(text);
    if (EqualsNoCase(t, "True")) { *value = true; return true; }
    if (EqualsNoCase(t, "False")) { *value = false; return true; }
    return false;
}

} // namespace data
