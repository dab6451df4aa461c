// common/RetryLocked.h -- one way for every store to wait out another workstation's hold.
//
// Two workstations saving at the same moment keep each other out for a few milliseconds.
// Such a refusal (error 70) is tried again quietly for about two seconds; only a hold that
// lasts longer reaches the operator, through the caller's own message and buttons. Any
// other error goes to the caller at once.
#pragma once

#include <functional>

#include "platform/basic/Errors.h"

namespace common {

// A hold lasts a write or two, so the quiet tries come close together: a longer pause
// would keep a waiting workstation idle long after the file is free.
inline constexpr int QuietLockTries = 200;   // about two seconds
inline constexpr int QuietLockPauseMs = 10;

// Runs `attempt` until it returns. When it raises error 70 for the quiet tries in a row,
// `ask` is called with that error: true tries again (quietly first once more), false
// gives up and the error is raised to the caller. Returns how many times `ask` was called.
int RetryLocked(const std::function<void()>& attempt,
                const std::function<bool(const basic::RuntimeError&)>& ask);

// As RetryLocked, for a message that meets every failure: any other error goes to `ask`
// at once instead of to the caller.
int RetryAsking(const std::function<void()>& attempt,
                const std::function<bool(const basic::RuntimeError&)>& ask);

// RetryAsking for a caller that gives up rather than raise: false when `ask` said no.
bool RetryOrCancel(const std::function<void()>& attempt,
                   const std::function<bool(const basic::RuntimeError&)>& ask);

// As RetryAsking, but every failure is first tried again quietly, not only a hold (a step
// whose files may be caught half-way through another workstation's write).
int RetryQuietly(const std::function<void()>& attempt,
                 const std::function<bool(const basic::RuntimeError&)>& ask);

// Makes every open that would make a new file ask the operator, when another station has
// held the data folder past the wait (files::AskWhenFolderHeld), whether to wait again
// (Retry) or give up (Cancel, the open's error 75). The programs call it at start.
void AskOperatorWhenFolderHeld();

} // namespace common
