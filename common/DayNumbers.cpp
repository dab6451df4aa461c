// common/DayNumbers.cpp -- stored day numbers and today.
#include "common/DayNumbers.h"

#include "platform/basic/Format.h"
#include "platform/os/Clock.h"
#include "common/Globals.h"

namespace common {

// Converts between stored day numbers and date serials by subtracting or adding DayNumberBase; the
// shared InScheduler flag decides whether a value out of range becomes today or goes through the
// plain rule.
int32_t DateFromFile(int32_t dayNumber) {
    if (InScheduler) return dayNumber > DayNumberBase ? dayNumber - DayNumberBase : dayNumber;
    if (dayNumber >= DayNumberBase) return dayNumber - DayNumberBase;
    return os::Today();
}

std::string TodayText() { return basic::Format(os::Today(), "mm/dd/yyyy"); }

int32_t DateToFile(int32_t& serial) {
    if (!InScheduler && serial > 100000) serial = os::Today();
    return serial + DayNumberBase;
}

} // namespace common
