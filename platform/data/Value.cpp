// platform/data/Value.cpp -- Visual Basic's conversions of one recordset cell.
#include "platform/data/Value.h"

#include "platform/basic/Errors.h"
#include "platform/data/DateText.h"
#include "platform/basic/Convert.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace data {

namespace {

// Turns one cell into the type a caller asks for, and orders two cells for sorting and filtering.
// Kind() reads the variant's index, and the conversions switch on it. Double() is the common
// numeric path: Int64() rounds its result, and Long() and Integer() narrow that with their own
// range checks. Null gives empty text but raises in the numeric conversions, so CompareValues
// settles Nulls before it converts anything.
constexpr int kErrInvalidUseOfNull = 94;

[[noreturn]] void RaiseNull() { basic::Raise(kErrInvalidUseOfNull, "Invalid use of Null"); }

// The whole text as a number, in the United States form ("1,234.50", " -3 "). Returns
// false when it is not one.
bool ParseNumber(std::string_view s, double* out) {
    std::string clean;
    for (char c : s) {
        // Commas go wherever they stand, so "1,234.50" reaches strtod as "1234.50".
        if (c == ',') continue;
        clean += c;
    }
    size_t b = clean.find_first_not_of(" \t");
    if (b == std::string::npos) return false;
    size_t e = clean.find_last_not_of(" \t");
    clean = clean.substr(b, e - b + 1);
    if (clean.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(clean.c_str(), &end);
    // strtod stops at the first character it can't use, so "12abc" ends early and is refused.
    // Inner spaces fail the same way, as only the outer ones were trimmed.
    if (end != clean.c_str() + clean.size()) return false;
    // strtod takes "inf", "nan" and hexadecimal; Visual Basic does not.
    for (char c : clean)
        if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') return false;
    *out = v;
    return true;
}

double RoundHalfEven(double v) {
    double r = std::nearbyint(v);   // the default rounding mode is to nearest, ties even
    return r;
}

} // namespace

std::string NumberText(double v) { return basic::CStr(v); }

Value Value::Date(double serial) {
    Value v;
    // The tag keeps a date apart from a plain double, which would otherwise hold the same number
    // and print as one.
    v.v_ = DateTag{serial};
    return v;
}

ValueKind Value::Kind() const {
    // The indexes follow the order of the types in v_'s declaration; reordering the variant means
    // changing these cases too.
    switch (v_.index()) {
    case 0: return ValueKind::Null;
    case 1: return ValueKind::Integer;
    case 2: return ValueKind::Double;
    case 3: return ValueKind::Text;
    case 4: return ValueKind::Boolean;
    default: return ValueKind::Date;
    }
}

bool Value::IsNumber() const {
    ValueKind k = Kind();
    return k == ValueKind::Integer || k == ValueKind::Double || k == ValueKind::Boolean ||
           k == ValueKind::Date;
}

std::string Value::Text() const {
    switch (Kind()) {
    case ValueKind::Null: return "";
    case ValueKind::Integer: return std::to_string(std::get<int64_t>(v_));
    case ValueKind::Double: return NumberText(std::get<double>(v_));
    case ValueKind::Text: return std::get<std::string>(v_);
    case ValueKind::Boolean: return std::get<bool>(v_) ? "True" : "False";
    case ValueKind::Date: return DateToText(std::get<DateTag>(v_).serial);
    }
    return "";
}

double Value::Double() const {
    switch (Kind()) {
    case ValueKind::Null: RaiseNull();
    case ValueKind::Integer: return static_cast<double>(std::get<int64_t>(v_));
    case ValueKind::Double: return std::get<double>(v_);
    // True is -1 in Visual Basic, not 1, so it also sorts below False as a number.
    case ValueKind::Boolean: return std::get<bool>(v_) ? -1.0 : 0.0;
    case ValueKind::Date: return std::get<DateTag>(v_).serial;
    case ValueKind::Text: {
        const std::string& s = std::get<std::string>(v_);
        double d;
        if (ParseNumber(s, &d)) return d;
        // "True"/"False" convert as Visual Basic's CDbl does.
        bool b;
        if (ParseBoolText(s, &b)) return b ? -1.0 : 0.0;
        basic::Raise(basic::ErrTypeMismatch);
    }
    }
    basic::Raise(basic::ErrTypeMismatch);
}

int64_t Value::Int64() const {
    // A stored integer skips the trip through double, which would lose digits beyond 2^53.
    if (Kind() == ValueKind::Integer) return std::get<int64_t>(v_);
    double d = RoundHalfEven(Double());
    // 2^63 itself doesn't fit, so the upper bound is exclusive while -2^63 is allowed. Written as
    // a negation, the test also catches NaN, which fails both comparisons.
    if (!(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)) basic::Raise(basic::ErrOverflow);
    return static_cast<int64_t>(d);
}

int32_t Value::Long() const {
    int64_t v = Int64();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        basic::Raise(basic::ErrOverflow);
    return static_cast<int32_t>(v);
}

// Rounding comes before the range check: 2.5 gives 2 and 3.5 gives 4, while 32767.5 rounds to
// 32768 and raises overflow.
int16_t Value::Integer() const {
    int64_t v = Int64();
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        basic::Raise(basic::ErrOverflow);
    return static_cast<int16_t>(v);
}

bool Value::Bool() const {
    switch (Kind()) {
    case ValueKind::Null: RaiseNull();
    case ValueKind::Boolean: return std::get<bool>(v_);
    case ValueKind::Text: {
        bool b;
        if (ParseBoolText(std::get<std::string>(v_), &b)) return b;
        // Text that is no boolean word must be a number: "0" is False, "2" is True, and "abc"
        // raises a type mismatch inside Double().
        return Double() != 0;
    }
    default: return Double() != 0;
    }
}

double Value::DateSerial() const {
    switch (Kind()) {
    case ValueKind::Null: RaiseNull();
    case ValueKind::Text: {
        double d;
        // Date forms are tried first; only text that fails as a date is read as a bare serial
        // number.
        if (ParseDateText(std::get<std::string>(v_), &d)) return d;
        if (ParseNumber(std::get<std::string>(v_), &d)) return d;
        basic::Raise(basic::ErrTypeMismatch);
    }
    default: return Double();
    }
}

// On failure *out is left unwritten.
bool TextToNumber(std::string_view s, double* out) { return ParseNumber(s, out); }

namespace {

// ASCII letters folded to capitals; other bytes (Windows-1252 accents) as they are.
inline unsigned char Fold(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 32) : u;
}

// Letters fold to capitals, so "_" (95) sorts after "Z" (90) and "ab" comes before "a_". When one
// text is a prefix of the other, the shorter comes first.
int CompareNoCase(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char ca = Fold(a[i]), cb = Fold(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int CompareNumbers(double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); }

int CompareTexts(std::string_view a, std::string_view b, TextCompare how) {
    if (how == TextCompare::NoCase) return CompareNoCase(a, b);
    int c = a.compare(b);                 // unsigned bytes, as char_traits<char> compares
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

int CompareValues(const Value& a, const Value& b, TextCompare texts) {
    bool an = a.IsNull(), bn = b.IsNull();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    // Sorting calls this a million times: the common cases first, without copies.
    const std::string* ta = a.TextIf();
    const std::string* tb = b.TextIf();
    if (ta && tb) return CompareTexts(*ta, *tb, texts);
    ValueKind ka = a.Kind(), kb = b.Kind();
    if (ka == ValueKind::Integer && kb == ValueKind::Integer) {
        // Compared as integers, since neighbours above 2^53 can become equal as doubles.
        int64_t x = a.Int64(), y = b.Int64();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.IsNumber() && b.IsNumber()) return CompareNumbers(a.Double(), b.Double());
    // One number, one text: numerically when the text is a number, else as texts.
    const Value& text = ka == ValueKind::Text ? a : b;
    const Value& num = ka == ValueKind::Text ? b : a;
    double d;
    int r;
    // Boolean words aren't numbers here, so the text "True" against a True cell is compared as
    // text and gives 0.
    if (ParseNumber(text.Text(), &d))
        r = CompareNumbers(d, num.Double());
    else
        r = CompareTexts(text.Text(), num.Text(), texts);
    // r was worked out with the text on the left, so it is negated when the number is a. For 5
    // against "12", comparing 12 with 5 gives 1, and the result is -1.
    return ka == ValueKind::Text ? r : -r;
}

} // namespace data
