// shell/frmWOCounts_test.cpp -- the hidden work-order counts window.
#include "platform/ui/User.h"
#include "shell/StartUpTestSupport.h"
#include "shell/frmWOCounts.h"

namespace shell::test {

using namespace common;
namespace {

using WOCountsTest = ShellEnvTest;

TEST_F(WOCountsTest, ShowsZeroUntilTheListSetsTheCountsThenRefreshesEveryFiveSeconds) {
    WoCounts = {};
    frmWOCounts w;
    w.Load();
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.lblOpen.Caption, "0");
    EXPECT_EQ(w.lblEstimates.Caption, "0");
    WoCounts = {12, 3, 45, 1234567};
    ui_.Advance(4999);
    EXPECT_EQ(w.lblOpen.Caption, "0");
    ui_.Advance(1);
    EXPECT_EQ(w.lblOpen.Caption, "12");
    EXPECT_EQ(w.lblClosed.Caption, "3");
    EXPECT_EQ(w.lblOnAccount.Caption, "45");
    EXPECT_EQ(w.lblEstimates.Caption, "1234567"); // no thousands separators
    WoCounts.Open = 13;
    ui_.Advance(5000); // the timer runs on after each refresh
    EXPECT_EQ(w.lblOpen.Caption, "13");
    w.Unload();
    WoCounts = {};
}

} // namespace
} // namespace shell::test
