#include "platform/basic/Convert.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"

namespace basic {

namespace {

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads "&H..." or "&O..." (or "&..." octal) at s[pos], which holds '&'. Like Visual
// Basic, a value that fits 16 bits is an Integer and one that fits 32 bits a Long, so
// the top bit makes it negative. Returns nothing when no digit follows.
std::optional<double> ReadRadix(std::string_view s, size_t& pos) {
    size_t i = pos + 1;
    int base = 8;
    if (i < s.size() && (s[i] == 'H' || s[i] == 'h')) {
        base = 16;
        ++i;
    } else if (i < s.size() && (s[i] == 'O' || s[i] == 'o')) {
        ++i;
    }
    uint64_t value = 0;
    size_t digits = 0;
    for (; i < s.size(); ++i) {
        int d = HexDigit(s[i]);
        if (d < 0 || d >= base) break;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        if (value > 0xFFFFFFFFu) Raise(ErrOverflow);
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    pos = i;
    if (value <= 0xFFFF) return static_cast<double>(static_cast<int16_t>(value));
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(value)));
}

// The decimal number at s[pos]: digits, a point, digits, then an exponent (E or D).
// `allowCommas` lets "," stand among the whole digits, as the United States form does.
// Returns the text of the number in C form, empty when there is no digit.
std::string ReadDecimal(std::string_view s, size_t& pos, bool allowCommas) {
    std::string number;
    size_t i = pos;
    bool anyDigit = false;
    while (i < s.size() && (IsDigit(s[i]) || (allowCommas && s[i] == ','))) {
        if (s[i] != ',') {
            number += s[i];
            anyDigit = true;
        }
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        number += '.';
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            number += s[i++];
            anyDigit = true;
        }
    }
    if (!anyDigit) return {};
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        size_t firstDigit = j;
        while (j < s.size() && IsDigit(s[j])) exponent += s[j++];
        if (j > firstDigit) {
            number += exponent;
            i = j;
        }
    }
    pos = i;
    return number;
}

double ToDouble(const std::string& number) {
    errno = 0;
    double v = std::strtod(number.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(v)) Raise(ErrOverflow);
    return v;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The whole of `s` as a number in the United States form, nothing when it is not one.
std::optional<double> ParseNumber(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    s = s.substr(b, e - b);
    if (s.empty()) return std::nullopt;

    bool negative = false, currency = false, sign = false;
    size_t pos = 0;
    bool parens = s.front() == '(' && s.back() == ')';
    if (parens) {
        s = s.substr(1, s.size() - 2);
        negative = true;
    }
    // A sign and a dollar sign may lead in either order ("-$5", "$-5").
    for (int k = 0; k < 2 && pos < s.size(); ++k) {
        if (s[pos] == '$' && !currency) {
            currency = true;
            ++pos;
        } else if ((s[pos] == '-' || s[pos] == '+') && !sign && !parens) {
            sign = true;
            negative = s[pos] == '-';
            ++pos;
        }
        while (pos < s.size() && IsBlank(s[pos])) ++pos;
    }
    double value;
    if (pos < s.size() && s[pos] == '&') {
        std::optional<double> radix = ReadRadix(s, pos);
        if (!radix) return std::nullopt;
        value = *radix;
    } else {
        std::string number = ReadDecimal(s, pos, true);
        if (number.empty()) return std::nullopt;
        value = ToDouble(number);
    }
    // A trailing sign ("5-") is the United States form's other way to write one.
    if (pos < s.size() && !sign && !parens && (s[pos] == '-' || s[pos] == '+')) {
        negative = s[pos] == '-';
        ++pos;
    }
    if (pos != s.size()) return std::nullopt;
    return negative ? -value : value;
}

double RoundHalfEven(double v) {
    double r = std::floor(v);
    double diff = v - r;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
    return r;
}

// Up to 15 significant digits, no trailing zeros, E notation as Visual Basic writes it.
std::string Digits15(double v) {
    if (v == 0) return "0";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15G", v);
    return buf;
}

} // namespace

double Val(std::string_view s) {
    std::string packed;
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n') packed += c;
    size_t pos = 0;
    if (!packed.empty() && packed[0] == '&') {
        std::optional<double> radix = ReadRadix(packed, pos);
        return radix ? *radix : 0.0;
    }
    bool negative = false;
    if (!packed.empty() && (packed[0] == '-' || packed[0] == '+')) {
        negative = packed[0] == '-';
        pos = 1;
    }
    std::string number = ReadDecimal(packed, pos, false);
    if (number.empty()) return 0.0;
    double v = ToDouble(number);
    return negative ? -v : v;
}

double CDbl(std::string_view s) {
    std::optional<double> v = ParseNumber(s);
    if (!v) Raise(ErrTypeMismatch);
    return *v;
}

bool IsNumeric(std::string_view s) {
    try {
        return ParseNumber(s).has_value();
    } catch (const RuntimeError&) {
        return false;   // too large for a double: not a number Visual Basic can hold
    }
}

int16_t CInt(double v) {
    double r = RoundHalfEven(v);
    if (!(r >= -32768.0 && r <= 32767.0)) Raise(ErrOverflow);
    return static_cast<int16_t>(r);
}

int32_t CLng(double v) {
    double r = RoundHalfEven(v);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(ErrOverflow);
    return static_cast<int32_t>(r);
}

int16_t CInt(std::string_view s) { return CInt(CDbl(s)); }
int32_t CLng(std::string_view s) { return CLng(CDbl(s)); }

bool CBool(double v) { return v != 0; }

bool CBool(std::string_view s) {
    std::string word = UCase(Trim(s));
    if (word == "TRUE") return true;
    if (word == "FALSE") return false;
    return CBool(CDbl(s));
}

std::string Str(double v) {
    std::string text = CStr(v);
    if (text[0] == '-') {
        if (text.compare(0, 3, "-0.") == 0) text.erase(1, 1);
        return text;
    }
    if (text.compare(0, 2, "0.") == 0) text.erase(0, 1);
    return " " + text;
}

std::string CStr(double v) { return Digits15(v); }

double Int(double v) { return std::floor(v); }
double Fix(double v) { return std::trunc(v); }

} // namespace basic
