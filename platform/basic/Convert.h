// platform/basic/Convert.h -- Visual Basic's number conversions.
//
// Two ways of reading a number from text, exactly as Visual Basic has them:
// - Val reads the number the text starts with and ignores the rest; it never fails.
// - CDbl (and CInt, CLng, CBool, IsNumeric on text) read the whole text as a number in
//   the United States form ("1,234.50", "$12", "(5)", " -3 "), and raise error 13
//   "Type mismatch" when it is not one. No locale is consulted, ever.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace basic {

// The number at the start of `s`: blanks, tabs and line feeds are skipped everywhere (so
// Val(" 1 2") is 12), then an optional sign, digits, one ".", an exponent "E" or "D"
// with optional sign; "&H" and "&O" read hexadecimal and octal (up to 4 hex digits as a
// 16-bit Integer, so "&HFFFF" is -1). Reading stops at the first other character:
// Val("12-3") is 12, Val("abc") is 0. A result beyond the double range raises error 6.
double Val(std::string_view s);

// The whole text as a number (see above); error 13 when it is not one, 6 on overflow.
double CDbl(std::string_view s);
// True when CDbl would succeed. An empty or blank text is not numeric.
bool IsNumeric(std::string_view s);

// Rounded to the nearest whole number, an exact half to the even one (CInt(2.5) = 2,
// CInt(3.5) = 4, CInt(-2.5) = -2); outside the type's range raises error 6 "Overflow".
int16_t CInt(double v);
int32_t CLng(double v);
int16_t CInt(std::string_view s);   // CInt(CDbl(s))
int32_t CLng(std::string_view s);   // CLng(CDbl(s))

bool CBool(double v);                // v != 0
// "True" / "False" in any case, blanks around allowed, or a number (non-zero is True);
// anything else raises error 13.
bool CBool(std::string_view s);

// The number as Visual Basic's Str prints it: a leading blank for a positive number or
// zero, "-" for a negative one, at most 15 significant digits, no leading zero before
// the point (Str(0.5) = " .5"), E notation beyond 15 digits or below 0.0001 ("1E+15",
// "1E-05").
std::string Str(double v);
// The same text without the blank and with the leading zero ("0.5", "-0.5", "12"): the
// decimal text of a number as CStr gives it.
std::string CStr(double v);

double Int(double v);   // the largest whole number not above v: Int(-2.5) = -3
double Fix(double v);   // v with its fraction cut off: Fix(-2.5) = -2

} // namespace basic
