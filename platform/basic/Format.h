// platform/basic/Format.h -- Visual Basic's Format function.
//
// Format(value, pattern) reads the pattern as Visual Basic does: a pattern holding date
// or time tokens (d, m, y, h, n, s, w, q, AM/PM, ...) formats the value as a date serial,
// any other pattern as a number. Named formats are matched without regard to case.
//
// Numbers: "0" a digit always shown, "#" a digit shown only when significant (so
// Format(0, "#") = "" and Format(0, "#.##") = "."), "." the decimal point, "," between
// digit placeholders groups thousands, "%" multiplies by 100, "\x" and "text" are literal,
// every other character ("$", "-", "(", blanks) stands as it is. All digits of the whole
// part are shown, however few placeholders there are. Up to four sections separated by
// ";" (positive;negative;zero;null); a negative value in a one-section pattern gets a
// leading "-" ("-$5.00"), in a two-section pattern the second section without sign.
// Rounding: the double is first written with 15 significant digits (as Visual Basic
// does), and that decimal value rounds half away from zero, so Format(2.5, "0") = "3",
// Format(2.675, "0.00") = "2.68" and Format(-0.125, "0.00") = "-0.13". A negative value
// that rounds to zero prints without the minus sign ("0.00", never "-0.00").
// Named number formats: "General Number", "Currency" ("$1,234.50", negative
// "($1,234.50)"), "Fixed", "Standard", "Percent", "Yes/No", "True/False", "On/Off".
//
// Dates: d dd ddd dddd (day, 2 digits, "Sun", "Sunday"), ddddd and "Short Date"
// (mm/dd/yyyy), dddddd and "Long Date" ("Sunday, June 2, 2024"), "Medium Date"
// (02-Jun-24), w ww, m mm mmm mmmm, q, y (day of the year), yy yyyy, h hh, n nn, s ss
// ("m"/"mm" right after an hour, or right before a second, is the minute), ttttt and
// "Long Time" (h:mm:ss AM/PM), "Medium Time" (hh:mm AM/PM), "Short Time" (hh:mm),
// c and "General Date" (the short date, then the long time when there is a time of day).
// AM/PM, am/pm, A/P, a/p and AMPM give the 12-hour clock and print "AM"/"PM" in the
// pattern's case (AMPM prints "AM"/"PM"). Tokens are matched without regard to case,
// so "HH:mm:ss" is "hh:nn:ss". "/" and ":" print as themselves.
#pragma once

#include <string>
#include <string_view>

namespace basic {

std::string Format(double value, std::string_view pattern);
// Without a pattern: the text CStr gives.
std::string Format(double value);
// A text value: formatted as a number when IsNumeric, else as a date when the pattern is a
// date pattern and IsDate, else returned as it is.
std::string Format(std::string_view text, std::string_view pattern);

} // namespace basic
