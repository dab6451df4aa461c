// tools/Utility_test.cpp -- the tools' own helpers: day numbers, the INI read behind
// System.ini, the file test with its waits, progress ranges and the running-copies test.
#include <gtest/gtest.h>

#include "common/DataFiles.h"
#include "common/ProcessLog.h"
#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/Controls.h"
#include "tools/ToolsTestFixture.h"
#include "tools/Utility.h"

namespace tools::test {
namespace {

class UtilityTest : public ToolsTest {};

TEST_F(UtilityTest, DayNumbersNeverFallBackToToday) {
    EXPECT_EQ(DayToDate(693974 + 36526), 36526);
    EXPECT_EQ(DateToDay(36526), 693974 + 36526);
    EXPECT_EQ(DayToDate(0), -693974);
    EXPECT_EQ(DayToDate(-1), -693975);
    EXPECT_EQ(DateToDay(200000), 893974);
    for (int32_t serial : {-5, 0, 36526, 46380, 2000000}) EXPECT_EQ(DayToDate(DateToDay(serial)), serial);
}

TEST_F(UtilityTest, IniSettingIsReadOnlyWhileSystemIniIsThere) {
    WriteBytes("Quorlix.ini", "[Workorders]\r\nRepairCodesOnLabor=True\r\n[System Info]\r\nShop=Main\r\n");
    std::string value = "unchanged";
    EXPECT_FALSE(GetIniSetting("Workorders", "RepairCodesOnLabor", value));
    EXPECT_EQ(value, "unchanged");

    WriteBytes("System.ini", "");
    EXPECT_TRUE(GetIniSetting("Workorders", "RepairCodesOnLabor", value));
    EXPECT_EQ(value, "True");
    EXPECT_TRUE(GetIniSetting("", "Shop", value));   // the empty section is "System Info"
    EXPECT_EQ(value, "Main");
    value = "unchanged";
    EXPECT_FALSE(GetIniSetting("Workorders", "NoSuchKey", value));
    EXPECT_EQ(value, "unchanged");
}

TEST_F(UtilityTest, FileExistsReadsTheNameUpToItsNulAndWaitsForASlowDrive) {
    WriteBytes("ZRSYSTEM.DAT", "x");
    int64_t start = os::ClockMs();
    EXPECT_TRUE(common::DataFileExists(std::string("ZRSYSTEM.DAT") + '\0' + "     ", DataDir));
    EXPECT_EQ(os::ClockMs(), start);   // found at once, no wait

    EXPECT_FALSE(common::DataFileExists("MISSING.DAT", DataDir));
    EXPECT_GE(os::ClockMs() - start, 2000);
    EXPECT_LE(os::ClockMs() - start, 3100);

    // A file the drive shows only after a while is still found.
    start = os::ClockMs();
    bool created = false;
    os::SetClockAdvanceHook([&](int64_t, int64_t to) {
        if (!created && to - start >= 1500) {
            WriteBytes("LATE.DAT", "x");
            created = true;
        }
    });
    EXPECT_TRUE(common::DataFileExists("LATE.DAT", DataDir));
    os::SetClockAdvanceHook({});
    EXPECT_TRUE(created);
}

TEST_F(UtilityTest, ProgressRangesSurviveEmptyFiles) {
    ui::Form form("frmTest");
    ui::ProgressBar bar(&form, "bar");
    SetProgressMax(bar, 0);
    EXPECT_DOUBLE_EQ(bar.Max(), 100);
    SetProgressMax(bar, 1280);
    EXPECT_DOUBLE_EQ(bar.Max(), 1280);
    SetProgressValue(bar, 5000);
    EXPECT_DOUBLE_EQ(bar.Value(), 1280);
    SetProgressValue(bar, -3);
    EXPECT_DOUBLE_EQ(bar.Value(), 0);
}

TEST_F(UtilityTest, OtherCopiesAreTheLogsAnotherProcessHolds) {
    common::LogFileNum = common::OpenLogFile();          // our own: XVc24000.LOG
    WriteBytes("XVc24001.LOG", "a crashed copy's log\r\n");  // held by nobody
    WriteBytes("XVc24002.LOG", "");
    EXPECT_TRUE(LogsHeldByOtherCopies(DataDir).empty());
    {
        OtherCopy running(DataDir + "XVc24002.LOG");
        const std::vector<std::string> held = LogsHeldByOtherCopies(DataDir);
        EXPECT_EQ(held, (std::vector<std::string>{"XVc24002.LOG"}));
        EXPECT_EQ(OtherCopiesText(held),
                  "Other copies of the programs are running on this data directory (XVc24002.LOG). Close them "
                  "on every workstation first.");
    }
    EXPECT_TRUE(LogsHeldByOtherCopies(DataDir).empty());
    common::CloseFile(common::LogFileNum);
}

} // namespace
} // namespace tools::test
