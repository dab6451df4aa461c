// platform/data/Value.h -- one cell of a recordset, with Visual Basic's conversions.
//
// A Value is empty (Null), a 64-bit integer, a double, a text (the file's own bytes,
// Windows-1252), a boolean, or a date (a Visual Basic date serial: days since
// 30 December 1899, the fraction the time of day). Conversions follow Visual Basic:
// Null converts to "" as text and raises error 94 "Invalid use of Null" as a number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace data {

enum class ValueKind { Null, Integer, Double, Text, Boolean, Date };

class Value {
public:
    Value() = default;                                  // Null
    Value(int v) : v_(int64_t{v}) {}
    Value(long v) : v_(int64_t{v}) {}
    Value(long long v) : v_(int64_t{v}) {}
    Value(double v) : v_(v) {}
    Value(bool v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(const std::string& v) : v_(v) {}
    Value(std::string&& v) : v_(std::in_place_type<std::string>, std::move(v)) {}   // moved in once
    Value(std::string_view v) : v_(std::string(v)) {}

    static Value Null() { return Value(); }
    static Value Date(double serial);                   // a date serial

    ValueKind Kind() const;
    bool IsNull() const { return Kind() == ValueKind::Null; }
    bool IsNumber() const;                              // Integer, Double, Boolean or Date
    // The text held, without a copy; null when the value is not a text.
    const std::string* TextIf() const { return std::get_if<std::string>(&v_); }
    std::string* TextIf() { return std::get_if<std::string>(&v_); }

    // CStr: Null gives "", True/False as "True"/"False", numbers as CStr prints them,
    // dates as "mm/dd/yyyy", with " hh:mm:ss AM" when there is a time of day.
    std::string Text() const;
    // CLng / CInt / CDbl / CBool / CDate. Text is read as a whole number ("1,234.50"
    // is a number, "12abc" raises 13); Null raises 94; overflow raises 6.
    int32_t Long() const;
    int16_t Integer() const;
    int64_t Int64() const;
    double Double() const;
    bool Bool() const;
    double DateSerial() const;

    // Same kind and same contents (Null equals Null). For tests and change detection;
    // criteria comparisons use CompareValues below.
    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    struct DateTag { double serial; bool operator==(const DateTag&) const = default; };
    std::variant<std::monostate, int64_t, double, std::string, bool, DateTag> v_;
};

// Orders two values as the recordset's sort and filter do: Null before everything;
// two numbers (dates and booleans included) numerically; two texts without regard to
// letter case; a number against a text by converting the text when it is numeric, else
// as texts. Returns <0, 0 or >0. With TextCompare::Binary texts are ordered by character
// code instead (byte by byte, so "B" comes before "a").
enum class TextCompare { NoCase, Binary };
int CompareValues(const Value& a, const Value& b, TextCompare texts = TextCompare::NoCase);

} // namespace data
