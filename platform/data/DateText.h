// platform/data/DateText.h -- the texts of dates, numbers and booleans inside this layer.
//
// Internal to platform/data: criteria literals, CStr of a cell and the conversions of
// assigned values. Dates are Visual Basic serials; the short date is mm/dd/yyyy.
#pragma once

#include <string>
#include <string_view>

namespace data {

// The serial of a civil date, and back (Gregorian, proleptic).
double SerialOfDate(int year, int month, int day);
void DateOfSerial(double serial, int* year, int* month, int* day, int* secondsOfDay);

// "mm/dd/yyyy", then " hh:mm:ss AM" when the serial has a time of day.
std::string DateToText(double serial);
// The same for a criteria literal or a statement: "mm/dd/yyyy hh:mm:ss" (24-hour).
std::string DateLiteralText(double serial);
// m/d/yyyy (or m-d-yyyy, yyyy-m-d) with an optional time h:mm[:ss] [AM|PM], or a time
// alone; a two-digit year is 2000-2029 for 0-29 and 1930-1999 otherwise. False when
// the text is not such a date or the date does not exist.
bool ParseDateText(std::string_view text, double* serial);

bool ParseBoolText(std::string_view text, bool* value);   // "True"/"False", any case
bool TextToNumber(std::string_view text, double* value);   // the whole text a number
std::string NumberText(double v);                          // as CStr prints a double

} // namespace data
