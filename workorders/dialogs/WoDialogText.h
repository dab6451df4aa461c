// workorders/dialogs/WoDialogText.h -- how the line and closing dialogs read and show dates and
// figures typed into their boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/DayNumbers.h"

namespace workorders {

// Today as "mm/dd/yyyy".
using common::TodayText;

// A stored day number as "mm/dd/yyyy"; "" for a value below 1.
std::string DayText(int32_t dayNumber);

// A typed date (month before day) as a whole day serial; false when the text is no date.
bool ReadTypedDate(std::string_view text, int32_t& serial);

// The leading number of the text times `scale`, rounded half to even (money: 100, rates:
// 10000); false when the result does not fit in 32 bits.
bool ReadScaled(std::string_view text, int scale, int32_t& value);

// cents / 100 as "0.00".
std::string MoneyText(int64_t cents);

} // namespace workorders
