// platform/os/LimitedChild_test.cpp -- a child's crash, runaway loop or memory hunger ends
// the child, and the parent is told how.
#include "platform/os/LimitedChild.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace {

using os::ChildEnd;

const os::ChildLimits kLimits{128 << 20, 3};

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
    // Memory past the limit: the allocation fails in the child, whichever way it reports it.
    ChildEnd hungry = os::RunInLimitedChild(
        [](std::string& message) {
            std::vector<std::vector<char>> kept;
            for (int i = 0; i < 64; ++i) kept.emplace_back(size_t{16} << 20, 'x');
            message = "got it all";
            return 0;
        },
        kLimits);
    EXPECT_FALSE(hungry.how == ChildEnd::How::Exited && hungry.code == 0) << hungry.message;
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
