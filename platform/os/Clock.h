// platform/os/Clock.h -- the one clock every date, time and wait of the programs reads.
//
// Times are Visual Basic's: a date serial counts days since 30 December 1899 (day 0), and a
// date-time is a double holding the date serial plus the fraction of the day, in local
// time. Normally the clock is the system's; a test sets a test clock, after which the clock
// moves only when the test advances it or the program waits (Sleep advances it instead of
// sleeping), so no test ever sleeps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace os {

// Local date-time now (VB's Now): date serial + fraction of the day.
double Now();

// Today's date serial (VB's Date).
int Today();

// The time of day as "hh:mm:ss", 24-hour (VB's Time$).
std::string TimeText();

// Seconds since midnight with the milliseconds as fraction (VB's Timer).
double Timer();

// Milliseconds since 30 December 1899 00:00 local time: the clock in whole units, for
// code that schedules things on it (timers, retry loops).
std::int64_t ClockMs();

// Waits `ms` milliseconds (nothing for 0 or less). With the test clock set it sleeps not at
// all: it advances the clock by `ms`, which runs the advance hook.
void Sleep(std::int64_t ms);

// Switches to the test clock, fixed at `dateTime` (a VB date-time, local). The time is
// rounded to the millisecond.
void SetTestClock(double dateTime);

// The same, set in whole milliseconds since 30 December 1899.
void SetTestClockMs(std::int64_t ms);

// Moves the test clock forward by `ms` (no effect on the system clock) and then runs the
// advance hook with the clock's old and new value.
void AdvanceClock(std::int64_t ms);

// Back to the system clock (tests call this in their tear-down).
void UseSystemClock();

bool TestClockActive();

// Called after each advance of the test clock, with ClockMs() before and after, so that a
// user-interface backend can run the timers that fell due during a wait. One hook at a
// time; an empty function removes it. The hook may itself call Sleep or AdvanceClock.
using ClockAdvanceHook = std::function<void(std::int64_t fromMs, std::int64_t toMs)>;
void SetClockAdvanceHook(ClockAdvanceHook hook);

} // namespace os
