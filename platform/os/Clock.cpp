// platform/os/Clock.cpp -- the system clock in Visual Basic's units, and the test clock.
#include "platform/os/Clock.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace os {

namespace {

// Keeps one count of local milliseconds since 30 December 1899 and derives the day, time text and
// seconds from it by division. The count comes from the system or, while the testing flag is set,
// from a stored value that moves only when set or advanced. Waiting in test mode goes through the
// same advance, which ends by calling the hook. All of this state is shared by the whole process.
constexpr std::int64_t kMsPerDay = 86400000;

// Days from 1 January 1970 to a civil date (proleptic Gregorian; H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 first: year -1 falls in
    // era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Years run from March, which puts the leap day last. 30 December is month 9: (153 * 9 + 2) /
    // 5 + 29 = 304 days after 1 March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Day 0 of the date serials, 30 December 1899, counted from 1 January 1970.
const std::int64_t kSerialEpoch = DaysFromCivil(1899, 12, 30);

struct ClockState {
    std::atomic<bool> testing{false};
    std::atomic<std::int64_t> testMs{0};
    ClockAdvanceHook hook;
};

ClockState& TheClock() {
    static ClockState state;
    return state;
}

std::int64_t SystemClockMs() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm local;
    localtime_r(&ts.tv_sec, &local);
    std::int64_t day = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                     static_cast<unsigned>(local.tm_mday)) - kSerialEpoch;
    std::int64_t second = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return day * kMsPerDay + second * 1000 + ts.tv_nsec / 1000000;
}

// Milliseconds since midnight; floor division so that times before day 0 stay in range.
std::int64_t MsOfDay(std::int64_t ms) {
    // The remainder takes the sign of the dividend: -1 gives -1, which becomes 86399999, the last
    // millisecond of the day before.
    std::int64_t r = ms % kMsPerDay;
    return r < 0 ? r + kMsPerDay : r;
}

} // namespace

std::int64_t ClockMs() {
    ClockState& s = TheClock();
    return s.testing ? s.testMs.load() : SystemClockMs();
}

double Now() { return static_cast<double>(ClockMs()) / kMsPerDay; }

int Today() {
    std::int64_t ms = ClockMs();
    // Removing the time of day first makes the division exact, so -1 ms gives day -1 rather than
    // 0.
    return static_cast<int>((ms - MsOfDay(ms)) / kMsPerDay);
}

std::string TimeText() {
    std::int64_t second = MsOfDay(ClockMs()) / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(second / 3600),
                  static_cast<int>(second / 60 % 60), static_cast<int>(second % 60));
    return text;
}

double Timer() { return static_cast<double>(MsOfDay(ClockMs())) / 1000.0; }

void Sleep(std::int64_t ms) {
    if (ms <= 0)
        return;
    if (TheClock().testing) {
        AdvanceClock(ms);
        return;
    }
    timespec want{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000};
    // An interrupted nanosleep writes the time left into `want`, so the retry waits only for the
    // remainder.
    while (nanosleep(&want, &want) != 0 && errno == EINTR) {
    }
}

void SetTestClock(double dateTime) {
    SetTestClockMs(static_cast<std::int64_t>(std::llround(dateTime * kMsPerDay)));
}

void SetTestClockMs(std::int64_t ms) {
    // The time is stored before the flag, so a thread that sees the flag newly set reads this
    // time.
    TheClock().testMs = ms;
    TheClock().testing = true;
}

void AdvanceClock(std::int64_t ms) {
    ClockState& s = TheClock();
    if (!s.testing || ms <= 0)
        return;
    // fetch_add returns the value before the addition, so the hook gets exactly this advance's
    // span.
    std::int64_t from = s.testMs.fetch_add(ms);
    // A copy, so that a hook may replace itself while it runs.
    ClockAdvanceHook hook = s.hook;
    if (hook)
        hook(from, from + ms);
}

void UseSystemClock() { TheClock().testing = false; }

bool TestClockActive() { return TheClock().testing; }

void SetClockAdvanceHook(ClockAdvanceHook hook) { TheClock().hook = std::move(hook); }

} // namespace os
