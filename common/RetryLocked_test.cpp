// common/RetryLocked_test.cpp -- a brief hold is waited out quietly, a long one is asked about.
#include "common/RetryLocked.h"

#include <gtest/gtest.h>

#include "platform/os/Clock.h"
#include "testing/ErrorOf.h"

namespace {

using testsupport::ErrorOf;

struct TestClock : ::testing::Test {
    void SetUp() override { os::SetTestClock(45000.0); }
    void TearDown() override { os::UseSystemClock(); }
};

// An attempt refused `refusals` times by another program's hold, then let through.
struct Held {
    int refusals;
    int tries = 0;
    void operator()() {
        if (tries++ < refusals) basic::Raise(basic::ErrPermissionDenied);
    }
};

TEST_F(TestClock, BriefHoldsAreWaitedOutWithoutAsking) {
    const struct {
        int refusals;
        int asked;     // times the operator was asked (and said try again)
    } cases[] = {{0, 0}, {1, 0}, {19, 0}, {20, 1}, {45, 2}};
    for (const auto& c : cases) {
        Held held{c.refusals};
        int asked = 0;
        const double before = os::Timer();
        EXPECT_EQ(common::RetryLocked(std::ref(held), [&](const basic::RuntimeError& e) {
                      EXPECT_EQ(e.Number(), basic::ErrPermissionDenied);
                      ++asked;
                      return true;
                  }),
                  c.asked)
            << c.refusals;
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(held.tries, c.refusals + 1);
        // Each quiet try waits 100 ms on the clock; none waits after asking.
        EXPECT_NEAR(os::Timer() - before, 0.1 * (c.refusals - c.asked), 1e-6) << c.refusals;
    }
}

TEST_F(TestClock, GivingUpOrAnotherErrorGoesToTheCaller) {
    Held held{1000};
    EXPECT_EQ(ErrorOf([&] { common::RetryLocked(std::ref(held), [](const basic::RuntimeError&) { return false; }); }),
              basic::ErrPermissionDenied);
    EXPECT_EQ(held.tries, common::QuietLockTries);

    int tries = 0;
    EXPECT_EQ(ErrorOf([&] {
                  common::RetryLocked([&] { ++tries; basic::Raise(basic::ErrFileNotFound); },
                                      [](const basic::RuntimeError&) { return true; });
              }),
              basic::ErrFileNotFound);
    EXPECT_EQ(tries, 1);
}

} // namespace
