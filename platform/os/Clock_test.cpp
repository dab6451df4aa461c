// Tests of the clock: VB date-time arithmetic, the test clock and its advance hook.
#include "platform/os/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <vector>

namespace {

// Checks the clock's readings, its advance over midnight, the hook's calls and the system clock's
// local time. Most cases set a known test time, move it and compare exact results. The clock and
// its hook outlive a single test, so the teardown removes the hook, which may refer to a finished
// test's locals, and returns to the system clock.
class OsClockTest : public ::testing::Test {
protected:
    void TearDown() override {
        os::SetClockAdvanceHook({});
        os::UseSystemClock();
    }
};

constexpr double kSecond = 1.0 / 86400;

TEST_F(OsClockTest, TestClockReadsInBasicUnits) {
    struct Case {
        double now;
        int today;
        const char* time;
        double timer;
    } cases[] = {
        {0.0, 0, "00:00:00", 0.0},                                          // 30 Dec 1899
        {45292.5, 45292, "12:00:00", 43200.0},                              // 1 Jan 2024 noon
        {45292 + (13 * 3600 + 5 * 60 + 9.25) * kSecond, 45292, "13:05:09", 47109.25},
        {45351 + 86399 * kSecond, 45351, "23:59:59", 86399.0},               // 29 Feb 2024
        {2.75, 2, "18:00:00", 64800.0},
    };
    for (const Case& c : cases) {
        os::SetTestClock(c.now);
        EXPECT_TRUE(os::TestClockActive());
        EXPECT_EQ(os::Today(), c.today) << c.now;
        EXPECT_EQ(os::TimeText(), c.time) << c.now;
        EXPECT_DOUBLE_EQ(os::Timer(), c.timer) << c.now;
        // Setting the clock rounds to whole milliseconds, so the fraction may come back slightly
        // changed; one millisecond is allowed.
        EXPECT_NEAR(os::Now(), c.now, 0.001 * kSecond);
    }
}

TEST_F(OsClockTest, AdvanceCrossesMidnight) {
    // One second before midnight plus 1500 ms lands 500 ms into day 45293.
    os::SetTestClockMs(45292LL * 86400000 + 86399 * 1000);
    os::AdvanceClock(1500);
    EXPECT_EQ(os::Today(), 45293);
    EXPECT_EQ(os::TimeText(), "00:00:00");
    EXPECT_DOUBLE_EQ(os::Timer(), 0.5);
    EXPECT_EQ(os::ClockMs(), 45293LL * 86400000 + 500);
}

TEST_F(OsClockTest, SleepAdvancesTestClockAndRunsHook) {
    os::SetTestClockMs(1000);
    std::vector<std::pair<std::int64_t, std::int64_t>> seen;
    os::SetClockAdvanceHook([&](std::int64_t from, std::int64_t to) {
        seen.push_back({from, to});
        // Only the first call waits; a wait in every call would recurse without end. The nested
        // advance starts from the already moved clock, hence 1250 to 1255.
        if (seen.size() == 1)
            os::Sleep(5); // a timer that itself waits
    });
    os::Sleep(250);
    // Zero and negative waits return before the hook, leaving two entries and 1000 + 250 + 5 =
    // 1255.
    os::Sleep(0);
    os::Sleep(-3);
    EXPECT_EQ(os::ClockMs(), 1255);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<std::int64_t, std::int64_t>{1000, 1250}));
    EXPECT_EQ(seen[1], (std::pair<std::int64_t, std::int64_t>{1250, 1255}));
}

TEST_F(OsClockTest, AdvanceDoesNotTouchSystemClock) {
    int calls = 0;
    os::SetClockAdvanceHook([&](std::int64_t, std::int64_t) { ++calls; });
    // No test time was set here, so the advance returns before it reaches the hook.
    os::AdvanceClock(86400000);
    EXPECT_FALSE(os::TestClockActive());
    EXPECT_EQ(calls, 0);
}

// The system clock counts from 30 Dec 1899 in local time (1 Jan 1970 is day 25569).
TEST_F(OsClockTest, SystemClockIsLocalTime) {
    std::time_t t = std::time(nullptr);
    std::tm local;
    localtime_r(&t, &local);
    // Adding the zone's offset to the UTC seconds gives local seconds, matching the clock's local
    // count.
    double expected = 25569 + static_cast<double>(t + local.tm_gmtoff) / 86400;
    EXPECT_NEAR(os::Now(), expected, 5 * kSecond);
    EXPECT_EQ(os::Today(), static_cast<int>(std::floor(os::Now())));
}

} // namespace
