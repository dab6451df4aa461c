// Waiting for the next second and for a started program.
#include <gtest/gtest.h>

#include "platform/os/Clock.h"
#include "platform/os/Process.h"
#include "common/TestSupport.h"
#include "common/Waiting.h"

using namespace common;
using common::test::DataDirTest;

// Tries the wait for the next second on the test clock and the wait for a program on a real child
// process.
class ShellWaits : public DataDirTest {};

TEST_F(ShellWaits, WaitOneSecondReturnsAtTheNextSecond) {
    os::SetTestClockMs(os::ClockMs() + 400); // 10:30:00.400
    const std::string before = os::TimeText();
    WaitOneSecond();
    EXPECT_NE(os::TimeText(), before);
    EXPECT_EQ(os::TimeText(), "10:30:01");
}

TEST_F(ShellWaits, WaitForProcessGivesTheExitCodeAndReportsAFailedWait) {
    EXPECT_EQ(WaitForProcess(os::StartProgram({"sh", "-c", "exit 3"})), 3);
    // The answer has to be queued before the call that shows the message.
    ui_.ExpectMsgBox(ui::vbOK);
    EXPECT_EQ(WaitForProcess(999999), -1);
    // One message in all: the successful wait above showed none.
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].Prompt.rfind("Err ", 0), 0u);
}
