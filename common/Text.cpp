// common/Text.cpp -- the text procedures: fixed-length text, amount checks, quoting, splitting
// and sorting (FixedText.h, Amounts.h, Quoting.h, Splitting.h, Sorting.h), none of which
// touches the clock, a file or the screen.
#include "common/Amounts.h"
#include "common/FixedText.h"
#include "common/Quoting.h"
#include "common/Sorting.h"
#include "common/Splitting.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/basic/Errors.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "common/Globals.h"

namespace common {

std::string_view TrimNullView(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    const size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return text.substr(b, text.find_last_not_of(' ') - b + 1);
}

std::string TrimNull(std::string_view text) { return std::string(TrimNullView(text)); }

std::string NullString(int n) { return std::string(n > 0 ? static_cast<size_t>(n) : 0, '\0'); }

namespace {

using basic::IsDigit;

// |value| <= 9999999.99, decided on the digits themselves so that no rounding of a
// binary fraction can let 9999999.991 through or keep 9999999.99 out.
bool WithinAmountLimit(std::string_view intDigits, std::string_view fracDigits) {
    size_t nz = intDigits.find_first_not_of('0');
    intDigits = nz == std::string_view::npos ? std::string_view{} : intDigits.substr(nz);
    if (intDigits.size() < 7) return true;
    if (intDigits.size() > 7) return false;
    if (intDigits != "9999999") return true;   // seven digits below it, whatever the fraction
    // 9999999 and a fraction: at most .99 followed by zeros.
    return fracDigits.size() <= 2 || fracDigits.find_first_not_of('0', 2) == std::string_view::npos;
}

std::string GroupedDigits(uint64_t whole) {
    std::string digits = std::to_string(whole);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
    return digits;
}

} // namespace

size_t PutCentsTextBefore(int64_t cents, char* end) {
    // Two digits a step, from the right: a report writes a dozen amounts on every line.
    static constexpr char Pairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                    "8081828384858687888990919293949596979899";
    uint64_t a = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    char* p = end;
    const unsigned frac = static_cast<unsigned>(a % 100);
    a /= 100;
    *--p = Pairs[2 * frac + 1];
    *--p = Pairs[2 * frac];
    *--p = '.';
    while (a >= 100) {
        const unsigned two = static_cast<unsigned>(a % 100);
        a /= 100;
        *--p = Pairs[2 * two + 1];
        *--p = Pairs[2 * two];
    }
    if (a >= 10) {
        *--p = Pairs[2 * a + 1];
        *--p = Pairs[2 * a];
    } else {
        *--p = static_cast<char>('0' + a);
    }
    if (cents < 0) *--p = '-';
    return static_cast<size_t>(end - p);
}

size_t PutCentsText(int64_t cents, char* out) {
    char text[CentsRoom];
    const size_t n = PutCentsTextBefore(cents, text + CentsRoom);
    std::memcpy(out, text + CentsRoom - n, n);
    return n;
}

std::string CentsText(int64_t cents) {
    char text[CentsRoom];
    return std::string(text, PutCentsText(cents, text));
}

std::string GroupedCents(int64_t cents) {
    const uint64_t a = cents < 0 ? 0 - static_cast<uint64_t>(cents) : static_cast<uint64_t>(cents);
    const uint64_t frac = a % 100;
    return std::string(cents < 0 ? "-" : "") + GroupedDigits(a / 100) + "." + (frac < 10 ? "0" : "") + std::to_string(frac);
}

std::string GroupedCount(int64_t count) {
    const uint64_t a = count < 0 ? 0 - static_cast<uint64_t>(count) : static_cast<uint64_t>(count);
    return (count < 0 ? "-" : "") + GroupedDigits(a);
}

std::string TwoDecimals(double figure) { return basic::Format(figure, "0.00"); }

std::string SixDigits(int32_t n) {
    if (n < 0 || n > 999999) return basic::Format(n, "000000");
    std::string s(6, '0');
    for (size_t i = 6; i-- > 0 && n > 0; n /= 10) s[i] = static_cast<char>('0' + n % 10);
    return s;
}

std::string SixDigits(double n) {
    const bool whole = n >= 0 && n <= 999999 && n == static_cast<double>(static_cast<int32_t>(n));
    if (whole) return SixDigits(static_cast<int32_t>(n));
    return basic::Format(n, "000000");
}

bool IsValidAmount(std::string_view text) {
    size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos) return true;
    text = text.substr(b, text.find_last_not_of(' ') - b + 1);

    if (text.find_first_not_of("0123456789.-") != std::string_view::npos) return false;
    if (std::count(text.begin(), text.end(), '.') > 1) return false;
    if (std::count(text.begin(), text.end(), '-') > 1) return false;

    // The leading number: optional minus, digits, optional point and digits.
    size_t p = 0;
    if (p < text.size() && text[p] == '-') ++p;
    size_t intStart = p;
    while (p < text.size() && IsDigit(text[p])) ++p;
    std::string_view intDigits = text.substr(intStart, p - intStart);
    std::string_view fracDigits;
    if (p < text.size() && text[p] == '.') {
        size_t fracStart = ++p;
        while (p < text.size() && IsDigit(text[p])) ++p;
        fracDigits = text.substr(fracStart, p - fracStart);
    }
    return WithinAmountLimit(intDigits, fracDigits);
}

void AppendCsvText(std::string& out, std::string_view value) {
    for (size_t from = 0;;) {
        const size_t quote = value.find('"', from);
        out.append(value.substr(from, quote == std::string_view::npos ? quote : quote + 1 - from));
        if (quote == std::string_view::npos) return;
        out += '"';
        from = quote + 1;
    }
}

std::string CsvField(std::string_view value) {
    std::string out;
    out.reserve(value.size() + 2);
    out += '"';
    AppendCsvText(out, value);
    out += '"';
    return out;
}

std::string CsvFieldIfNeeded(std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
    return CsvField(value);
}

std::string FixQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

std::string StripQuotes(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '"') c = '|';
        else if (c == '\'') c = '~';
    }
    return out;
}

void SplitKeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
    size_t p = line.find('=');
    if (p == std::string_view::npos) {
        if (!InScheduler) basic::Raise(basic::ErrInvalidCall);
        key = line;
        value = {};
        return;
    }
    key = line.substr(0, p);
    value = line.substr(p + 1);
}

void SplitKeyValue(std::string_view line, std::string& key, std::string& value) {
    std::string_view k, v;
    SplitKeyValue(line, k, v);
    key.assign(k);
    value.assign(v);
}

void SplitPair(std::string_view line, std::string& first, std::string& second,
               std::string_view delimiter, std::string_view defaultValue) {
    size_t p = delimiter.empty() ? std::string_view::npos : line.find(delimiter[0]);
    if (p == std::string_view::npos) {
        first = std::string(line);
        second = std::string(defaultValue);
        return;
    }
    first = std::string(line.substr(0, p));
    second = std::string(line.substr(p + 1));
}

void SortArray(std::vector<int32_t>& a, int low, int high) {
    if (low >= high) return;
    if (low < 0 || static_cast<size_t>(high) >= a.size()) basic::Raise(basic::ErrSubscript);
    // The order of the decimal texts, not of the numbers; a stable sort keeps the result
    // independent of any pivot choice (equal numbers have equal texts anyway).
    std::stable_sort(a.begin() + low, a.begin() + high + 1, [](int32_t x, int32_t y) {
        return std::to_string(x) < std::to_string(y);
    });
}

} // namespace common
