// common/Waiting.h -- waiting: for the clock's next second, and for a started program to end.
#pragma once

#include <cstdint>

namespace common {

// Returns at the next change of the clock's second (between 0 and 1 second).
void WaitOneSecond();

// Waits for a started program to end and returns its exit code. A failed wait shows
// "Err <n>: <description>" and still returns what could be read.
int32_t WaitForProcess(int pid);

} // namespace common
