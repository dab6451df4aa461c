// platform/os/LimitedChild.h -- work done in a forked child process under a memory and a
// time limit, for code that may crash or run away on the bytes it is given.
//
//     os::ChildEnd end = os::RunInLimitedChild([&](std::string& message) {
//         ...             // may crash, loop or eat memory: only the child goes
//         return 0;       // the child's exit status
//     }, {512 << 20, 60});
//
// The child is this process forked: it shares nothing with the parent after the fork but
// the files on disk. It runs with default signal handlers, standard output and error on
// /dev/null, no inherited descriptors beyond standard input, dies with its parent, and is
// killed once its time is up. Whatever `work` puts in `message` reaches the parent. `work`
// never returns into the caller's code in the child: the child ends with its result.
//
// A child that meets its memory limit ends as How::OutOfMemory however the failed allocation
// ends it: a std::bad_alloc out of `work`, or SIGABRT or SIGSEGV (a library that aborts, or
// reads the null it was handed) while less than a quarter of its memory is left. Under the
// address sanitizer, whose allocator does not live with an address-space limit, the limit
// is kept by counting what the heap holds instead. Any other signal, and those two away from the limit, end it
// as How::Signalled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace os {

struct ChildLimits {
    int64_t memoryBytes = 0;  // beyond what this process has mapped at the fork
    int seconds = 0;          // of wall-clock time
};

struct ChildEnd {
    enum class How { Exited, Signalled, TimedOut, Stopped, NotStarted, OutOfMemory };
    How how = How::NotStarted;
    int code = 0;             // the exit status, or the signal
    std::string message;      // what `work` handed over (at most 64 KiB)
};

// Runs `work` in a child under `limits` and waits for it. An exception out of `work` ends
// the child with status 70 (its text as the message); status 71 is How::OutOfMemory's. `whileWaiting`, when given, is called
// as soon as the child runs and then about every 50 ms until it ends (a program shows a
// notice and takes its events there); false kills the child (How::Stopped).
ChildEnd RunInLimitedChild(const std::function<int(std::string& message)>& work, ChildLimits limits,
                           const std::function<bool()>& whileWaiting = {});

// Runs `program` (a path) as a fresh process under `limits` and waits for it as
// RunInLimitedChild does: forked and at once replaced by the program, so that nothing of
// this process goes with it (no lock another thread held at the fork, no memory), with the
// same signal handling, descriptors, time limit and parent. Its arguments are `args`, then
// limits.memoryBytes, which the program passes to LimitOwnMemory at its start; it hands its
// message over with HandOverMessage and ends with its status. A program that cannot be
// started ends as How::NotStarted.
ChildEnd RunProgramInLimitedChild(const std::string& program, const std::vector<std::string>& args,
                                  ChildLimits limits, const std::function<bool()>& whileWaiting = {});

// For such a program: its memory limit from now on, `memoryBytes` beyond what it has mapped,
// met as a child of RunInLimitedChild meets it (How::OutOfMemory).
void LimitOwnMemory(int64_t memoryBytes);
// For such a program: `message` to its parent (at most 64 KiB).
void HandOverMessage(const std::string& message);

// "exited with status 3", "stopped on signal 11 (Segmentation fault)", "did not finish
// within 60 seconds", "was stopped", "could not be started", "needed more than its 128 MiB
// of memory".
std::string DescribeChildEnd(const ChildEnd& end, ChildLimits limits);

} // namespace os
