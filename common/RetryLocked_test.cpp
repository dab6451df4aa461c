// common/RetryLocked_test.cpp -- a brief hold is waited out quietly, a long one is asked about.
#include "common/RetryLocked.h"

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "common/TestSupport.h"
#include "testing/ErrorOf.h"

namespace {

using testsupport::ErrorOf;

// Checks the retry functions by counting tries and questions, and the folder question with a real
// second process. The fixture sets a test clock on which the pauses can be measured exactly, and
// gives the system clock back afterwards so that later tests are not affected.
struct TestClock : ::testing::Test {
    void SetUp() override { os::SetTestClock(45000.0); }
    void TearDown() override { os::UseSystemClock(); }
};

// An attempt refused `refusals` times by another program's hold, then let through.
struct Held {
    int refusals;
    int tries = 0;
    void operator()() {
        // The count goes up on the successful call too, so a finished run shows refusals + 1
        // tries.
        if (tries++ < refusals) basic::Raise(basic::ErrPermissionDenied);
    }
};

TEST_F(TestClock, BriefHoldsAreWaitedOutWithoutAsking) {
    const struct {
        int refusals;
        // With 199 refusals the 200th try succeeds just before a question would be due; with 200
        // it is asked once. With 450 the questions come after tries 200 and 400, and the last 50
        // refusals are waited out quietly.
        int asked;     // times the operator was asked (and said try again)
    } cases[] = {{0, 0}, {1, 0}, {199, 0}, {200, 1}, {450, 2}};
    for (const auto& c : cases) {
        Held held{c.refusals};
        int asked = 0;
        const double before = os::Timer();
        // std::function copies what it is given, so without std::ref the tries would be counted in
        // a copy and `held` would stay at 0.
        EXPECT_EQ(common::RetryLocked(std::ref(held), [&](const basic::RuntimeError& e) {
                      EXPECT_EQ(e.Number(), basic::ErrPermissionDenied);
                      ++asked;
                      return true;
                  }),
                  c.asked)
            << c.refusals;
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(held.tries, c.refusals + 1);
        // Each quiet try waits 10 ms on the clock; none waits after asking.
        EXPECT_NEAR(os::Timer() - before, 0.01 * (c.refusals - c.asked), 1e-6) << c.refusals;
    }
}

TEST_F(TestClock, GivingUpOrAnotherErrorGoesToTheCaller) {
    Held held{1000};
    EXPECT_EQ(ErrorOf([&] { common::RetryLocked(std::ref(held), [](const basic::RuntimeError&) { return false; }); }),
              basic::ErrPermissionDenied);
    EXPECT_EQ(held.tries, common::QuietLockTries);

    int tries = 0;
    EXPECT_EQ(ErrorOf([&] {
                  // This attempt never succeeds and the callback always says yes, so the test
                  // would not end if the error reached `ask`.
                  common::RetryLocked([&] { ++tries; basic::Raise(basic::ErrFileNotFound); },
                                      [](const basic::RuntimeError&) { return true; });
              }),
              basic::ErrFileNotFound);
    EXPECT_EQ(tries, 1);
}

// The same quiet wait for a hold; what meets another error differs.
TEST_F(TestClock, OtherErrorsAreAskedAboutAtOnceOrFirstTriedQuietly) {
    using Retrier = int (*)(const std::function<void()>&, const std::function<bool(const basic::RuntimeError&)>&);
    const struct {
        const char* name;
        Retrier retry;
        int triesBeforeAsking;   // for error 53
    } cases[] = {{"RetryAsking", common::RetryAsking, 1}, {"RetryQuietly", common::RetryQuietly, common::QuietLockTries}};
    for (const auto& c : cases) {
        // A hold is treated alike by both functions: 450 refusals mean two questions and success
        // on try 451.
        Held held{450};
        EXPECT_EQ(c.retry(std::ref(held), [](const basic::RuntimeError&) { return true; }), 2) << c.name;
        EXPECT_EQ(held.tries, 451) << c.name;

        int tries = 0, asked = 0;
        EXPECT_EQ(ErrorOf([&] {
                      c.retry([&] { ++tries; basic::Raise(basic::ErrFileNotFound); },
                              [&](const basic::RuntimeError& e) {
                                  EXPECT_EQ(e.Number(), basic::ErrFileNotFound);
                                  // `asked` is still the number of earlier questions here, so
                                  // RetryQuietly must have made 200 tries at the first question
                                  // and 400 at the second, RetryAsking 1 and 2.
                                  EXPECT_EQ(tries, c.triesBeforeAsking * (asked + 1)) << c.name;
                                  // Yes to the first question and no to the second, after which
                                  // the error must come out.
                                  return ++asked < 2;
                              });
                  }),
                  basic::ErrFileNotFound)
            << c.name;
        EXPECT_EQ(asked, 2) << c.name;
        EXPECT_EQ(tries, 2 * c.triesBeforeAsking) << c.name;
    }
}

TEST_F(TestClock, RetryOrCancelGivesFalseOnlyWhenTheOperatorGivesUp) {
    // One question after try 200, then 50 more quiet refusals and success on try 251.
    Held held{250};
    EXPECT_TRUE(common::RetryOrCancel(std::ref(held), [](const basic::RuntimeError&) { return true; }));
    Held longer{1000};
    int asked = 0;
    // The second answer is no, so the run ends after two full rounds, 400 tries, well before the
    // 1000 refusals are used up.
    EXPECT_FALSE(common::RetryOrCancel(std::ref(longer), [&](const basic::RuntimeError&) { return ++asked < 2; }));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(longer.tries, 2 * common::QuietLockTries);
}

// A station stopped inside the data folder's name lock: a making of a new file there asks
// the operator, who may wait again or cancel (the open's error, naming the folder).
class FolderHeldTest : public common::test::DataDirTest {};

TEST_F(FolderHeldTest, AStoppedStationsFolderIsToldWithRetryAndCancel) {
    // The hold has to belong to another process, so a child is forked. It stops itself inside the
    // name lock while making a file, and a stopped process keeps what it holds. Once continued it
    // leaves by _exit, so it never runs the rest of the parent's test.
    const pid_t stopped = ::fork();
    if (stopped == 0) {
        files::RunInsideNextNameLock([](const std::string&) { ::raise(SIGSTOP); });
        files::File f = files::File::Open(Path("ZRFIRST.DAT"), files::Mode::Binary, files::Access::ReadWrite,
                                          files::Lock::Shared);
        ::_exit(0);
    }
    int status = 0;
    // WUNTRACED makes waitpid return when the child stops, not just when it ends, so the parent
    // goes on only once the lock is really held.
    ASSERT_EQ(::waitpid(stopped, &status, WUNTRACED), stopped);
    ASSERT_TRUE(WIFSTOPPED(status));
    common::AskOperatorWhenFolderHeld();
    const std::string told = files::FolderHeldText(DataDir) + "\r\rClick Retry to try again, or Cancel to stop.";
    ui_.ExpectMsgBox([&](const ui::Message& m) {
        EXPECT_EQ(m.Prompt, told);
        // The low bits carry the button set and the icon is added above them, so the mask compares
        // the buttons alone.
        EXPECT_EQ(m.Buttons & 7, ui::vbRetryCancel);
        return ui::vbRetry;   // still stopped: asked again
    });
    // The second box answers Cancel, which ends the open below with its error and must leave no
    // file behind.
    ui_.ExpectMsgBox(told, ui::vbCancel);
    EXPECT_EQ(ErrorOf([&] {
                  files::File::Open(Path("ZRNEW.DAT"), files::Mode::Binary, files::Access::ReadWrite, files::Lock::Shared);
              }),
              basic::ErrPathFileAccess);
    EXPECT_FALSE(Exists("ZRNEW.DAT"));
    // The child is woken from within the question, so the lock comes free while the open waits
    // again after Retry, and this time the file is made.
    ui_.ExpectMsgBox([&](const ui::Message&) {
        ::kill(stopped, SIGCONT);
        return ui::vbRetry;
    });
    files::File made = files::File::Open(Path("ZRNEW.DAT"), files::Mode::Binary, files::Access::ReadWrite,
                                         files::Lock::Shared);
    files::AskWhenFolderHeld(nullptr);
    EXPECT_TRUE(made.IsOpen());
    // Collects the ended child, so that no process is left over from the test.
    EXPECT_EQ(::waitpid(stopped, &status, 0), stopped);
}

} // namespace
