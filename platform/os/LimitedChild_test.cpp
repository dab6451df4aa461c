// platform/os/LimitedChild_test.cpp -- a child's crash, runaway loop or memory hunger ends
// the child, and the parent is told how.
#include "platform/os/LimitedChild.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace {

using os::ChildEnd;

const os::ChildLimits kLimits{128 << 20, 3};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapCounted = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kHeapCounted = true;
#else
constexpr bool kHeapCounted = false;
#endif
#else
constexpr bool kHeapCounted = false;
#endif

TEST(LimitedChild, TheChildsStatusAndMessageComeBack) {
    ChildEnd end = os::RunInLimitedChild(
        [](std::string& message) {
            message = "done, 3 tables";
            return 5;
        },
        kLimits);
    EXPECT_EQ(end.how, ChildEnd::How::Exited);
    EXPECT_EQ(end.code, 5);
    EXPECT_EQ(end.message, "done, 3 tables");
    EXPECT_EQ(os::DescribeChildEnd(end, kLimits), "exited with status 5");
}

TEST(LimitedChild, AnExceptionEndsTheChildNotTheCaller) {
    ChildEnd end = os::RunInLimitedChild([](std::string&) -> int { throw std::runtime_error("no such page"); },
                                         kLimits);
    EXPECT_EQ(end.how, ChildEnd::How::Exited);
    EXPECT_EQ(end.code, 70);
    EXPECT_EQ(end.message, "no such page");
}

TEST(LimitedChild, ACrashALoopAndMemoryHungerEndOnlyTheChild) {
    struct Case {
        const char* what;
        std::function<int(std::string&)> work;
        ChildEnd::How how;
    };
    const std::vector<Case> cases = {
        {"a null read", [](std::string&) { std::raise(SIGSEGV); return 0; }, ChildEnd::How::Signalled},
        {"an endless loop", [](std::string&) { std::atomic<unsigned> i{0}; for (;;) i.fetch_add(1, std::memory_order_relaxed); return 0; },
         ChildEnd::How::TimedOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        ChildEnd end = os::RunInLimitedChild(c.work, kLimits);
        EXPECT_EQ(end.how, c.how);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(kLimits.seconds + 3));
    }
}

// Memory past the limit ends the child as out of memory, in every build, whichever way the
// failed allocation ends it: what a library does with a null it was handed (an abort, a read
// through it) is told as the limit, the same signals away from the limit as themselves.
TEST(LimitedChild, AChildEndedAtItsMemoryLimitIsToldAsThatHoweverItEnds) {
    // Takes blocks of a megabyte, touched, until the allocator hands back null, then ends as `end` says.
    auto eatThen = [](int signal) {
        return [signal](std::string& message) {
            for (int i = 0; i < 4096; ++i) {
                char* p = static_cast<char*>(std::malloc(size_t{1} << 20));
                if (!p) {
                    if (signal == 0) *static_cast<volatile char*>(p) = 1;   // a read through the null
                    std::raise(signal == 0 ? SIGSEGV : signal);
                }
                std::memset(p, 'x', size_t{1} << 20);
            }
            message = "got it all";
            return 0;
        };
    };
    struct Case {
        const char* what;
        std::function<int(std::string&)> work;
        ChildEnd::How how;
        int code;
    };
    const std::vector<Case> cases = {
        {"a C++ allocation that throws", [](std::string& message) {
             std::vector<std::vector<char>> kept;
             for (int i = 0; i < 64; ++i) kept.emplace_back(size_t{16} << 20, 'x');
             message = "got it all";
             return 0;
         }, ChildEnd::How::OutOfMemory, 71},
        {"an abort at the limit", eatThen(SIGABRT), ChildEnd::How::OutOfMemory, 71},
        {"a read through the null at the limit", eatThen(0), ChildEnd::How::OutOfMemory, 71},
        {"an abort away from the limit", [](std::string&) { std::abort(); return 0; }, ChildEnd::How::Signalled, SIGABRT},
        {"a null read away from the limit", [](std::string&) { std::raise(SIGSEGV); return 0; }, ChildEnd::How::Signalled,
         SIGSEGV},
        // Under the address sanitizer the heap is counted, and the child ends at the limit
        // before its allocator could hand back the null that raises the signal.
        {"another signal at the limit", eatThen(SIGFPE), kHeapCounted ? ChildEnd::How::OutOfMemory : ChildEnd::How::Signalled,
         kHeapCounted ? 71 : SIGFPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChildEnd end = os::RunInLimitedChild(c.work, kLimits);
        EXPECT_EQ(end.how, c.how) << os::DescribeChildEnd(end, kLimits) << " " << end.message;
        EXPECT_EQ(end.code, c.code);
        if (c.how == ChildEnd::How::OutOfMemory) {
            EXPECT_EQ(os::DescribeChildEnd(end, kLimits), "needed more than its 128 MiB of memory");
        }
    }
}

} // namespace

namespace {

// The waiting parent is called at once, and again while the child runs; false kills it.
TEST(LimitedChild, TheWaitIsWatchedAndCanBeStopped) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::vector<Clock::duration> calls;
    ChildEnd end = os::RunInLimitedChild(
        [](std::string&) {
            for (;;) ::pause();
            return 0;
        },
        {128 << 20, 60}, [&] {
            calls.push_back(Clock::now() - start);
            return calls.size() < 6;
        });
    EXPECT_EQ(end.how, ChildEnd::How::Stopped);
    EXPECT_EQ(os::DescribeChildEnd(end, kLimits), "was stopped");
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_LT(calls[0], std::chrono::milliseconds(200));   // before any wait
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    // A child that ends by itself is not stopped by a watch that says go on.
    int watched = 0;
    end = os::RunInLimitedChild([](std::string&) { return 4; }, kLimits, [&] { return ++watched > 0; });
    EXPECT_EQ(end.how, ChildEnd::How::Exited);
    EXPECT_EQ(end.code, 4);
    EXPECT_GE(watched, 1);
}

// A program run as a fresh child: its status and message come back, a program that cannot be
// started is told as such, one that runs on is ended at its limit, and none of the caller's
// descriptors reaches it.
TEST(LimitedChild, AProgramRunsAsAFreshChildUnderTheSameRules) {
    const os::ChildLimits limits{128 << 20, 2};
    ChildEnd end = os::RunProgramInLimitedChild("/bin/sh", {"-c", "printf 'read %s' \"$1\" >&3; exit 5", "sh"}, limits);
    EXPECT_EQ(end.how, ChildEnd::How::Exited);
    EXPECT_EQ(end.code, 5);
    EXPECT_EQ(end.message, "read " + std::to_string(limits.memoryBytes));   // the limit as its last argument

    EXPECT_EQ(os::RunProgramInLimitedChild("/no/such/reader", {}, limits).how, ChildEnd::How::NotStarted);
    EXPECT_EQ(os::RunProgramInLimitedChild("/bin/sh", {"-c", "sleep 30"}, limits).how, ChildEnd::How::TimedOut);

    const int inherited = ::dup2(0, 9);   // without close-on-exec
    ASSERT_EQ(inherited, 9);
    end = os::RunProgramInLimitedChild("/bin/sh", {"-c", "if [ -e /dev/fd/9 ]; then exit 9; fi; exit 0"}, limits);
    ::close(inherited);
    EXPECT_EQ(end.how, ChildEnd::How::Exited);
    EXPECT_EQ(end.code, 0);
}

} // namespace
