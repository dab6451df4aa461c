// Stored day numbers and today.
#include <gtest/gtest.h>

#include "platform/os/Clock.h"
#include "common/DayNumbers.h"
#include "common/TestSupport.h"

using namespace common;
using common::test::DataDirTest;

// Checks both conversions on either side of their limits, where today's date takes over from the
// plain sum or difference.
class ShellDayNumbers : public DataDirTest {};

TEST_F(ShellDayNumbers, FromFileGivesTodayForAnythingBelowTheBase) {
    const int today = os::Today();
    EXPECT_EQ(DateFromFile(693974), 0);
    EXPECT_EQ(DateFromFile(36526 + 693974), 36526); // 1 January 2000
    // One below the base is already replaced, while the base itself is serial 0.
    EXPECT_EQ(DateFromFile(693973), today);
    EXPECT_EQ(DateFromFile(0), today);
    EXPECT_EQ(DateFromFile(-1), today);
}

TEST_F(ShellDayNumbers, ToFileReplacesASerialAbove100000ByToday) {
    int32_t serial = 100000;
    EXPECT_EQ(DateToFile(serial), 100000 + 693974);
    EXPECT_EQ(serial, 100000);
    // One past the limit: the result and the caller's variable both change.
    serial = 100001;
    EXPECT_EQ(DateToFile(serial), os::Today() + 693974);
    EXPECT_EQ(serial, os::Today());
}
