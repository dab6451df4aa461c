// common/DayNumbers.h -- day-number dates: the records' stored day numbers and today.
#pragma once

#include <cstdint>
#include <string>

namespace common {

// Day number = date serial + DayNumberBase (serial 0 is 30 December 1899).
inline constexpr int32_t DayNumberBase = 693974;

// A stored day number as a date serial; anything below DayNumberBase (0, -1, garbage)
// gives today. In the scheduler a value up to DayNumberBase is returned as it is (-1 stays
// -1, 0 stays 0).
int32_t DateFromFile(int32_t dayNumber);

// Today as "mm/dd/yyyy".
std::string TodayText();

// A date serial as a stored day number. A serial above 100000 is replaced by today's,
// and the caller's variable receives the replacement; the scheduler always just adds
// DayNumberBase.
int32_t DateToFile(int32_t& serial);

} // namespace common
