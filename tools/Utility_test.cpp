// tools/Utility_test.cpp -- the tools' own helpers: day numbers, the INI read behind
// System.ini, the file test with its waits, progress ranges and the running copies: which
// logs they hold and how the refusal names them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>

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

// A file of several read blocks: every whole record in order, the cut last one left out.
TEST_F(UtilityTest, AWholeReadKeepsEveryWholeRecordOfManyBlocks) {
    std::string bytes;
    for (int n = 0; bytes.size() < (size_t{5} << 19); ++n) bytes += std::to_string(n * 7919) + ";";
    constexpr size_t RecordLength = 344;
    WriteBytes("MANY.DAT", bytes);
    int fn = files::NoFile;
    files::Open(Path("MANY.DAT"), files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn);
    const std::string records = ReadWholeRecords(fn, RecordLength);
    files::Close(fn);
    ASSERT_NE(bytes.size() % RecordLength, 0u);
    EXPECT_TRUE(records == bytes.substr(0, bytes.size() / RecordLength * RecordLength));
}

// A file whose length says more than its read gives, as one cut after its length was taken
// and grown back after the read: only the whole records the read filled are kept, not the
// length's worth. (A system file that reads shorter than its stated size stands in.)
TEST_F(UtilityTest, AFileCutWhileItIsReadWholeEndsAtItsLastWholeRecordRead) {
    const std::string path = "/sys/devices/system/cpu/online";
    std::error_code error;
    const auto stated = std::filesystem::file_size(path, error);
    std::string content;
    {
        std::ifstream in(path, std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (error || content.empty() || stated <= content.size()) GTEST_SKIP() << "no file that reads short";
    int fn = files::NoFile;
    files::Open(path, files::Mode::Binary, files::Access::Read, files::Lock::Shared, fn);
    const std::string records = ReadWholeRecords(fn, 2);
    files::Close(fn);
    EXPECT_EQ(records, content.substr(0, content.size() / 2 * 2));
}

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

// A log as a program writes it: each text after its 20-character time stamp, then CR LF.
std::string LogOf(std::initializer_list<std::string> texts) {
    std::string bytes;
    for (const std::string& text : texts) bytes += "12/19/2026 09:00:00 " + text + "\r\n";
    return bytes;
}

TEST_F(UtilityTest, EachRunningCopyIsNamedByWhatItsLogTells) {
    struct Case {
        std::string log, bytes, named;
    };
    const Case cases[] = {
        {"XVc19000.LOG",
         LogOf({"Quorlix Started.", "Data directory is /shop/.", "Loading printers.", "Quorlix started on FRONT-DESK.",
                "Resetting global file pointers"}),
         "Quorlix on station FRONT-DESK"},
        {"XVc19001.LOG",
         LogOf({"Quorlix Appointment Scheduler Started.", "Quorlix Appointment Scheduler started on BACK-OFFICE."}),
         "XVSched on station BACK-OFFICE"},
        {"XVc19002.LOG", LogOf({"Quorlix Tools started.", "Quorlix Tools started on PARTS-1."}),
         "XVTools on station PARTS-1"},
        // An older copy's log names its program only.
        {"XVc19003.LOG", LogOf({"Quorlix Appointment Scheduler Started.", "CloseFile: Closed file with pointer = 3"}),
         "XVSched with log XVc19003.LOG"},
        // The main program still starting, and a station line half written.
        {"XVc19004.LOG", LogOf({"Quorlix Started.", "Data directory is /shop/."}), "Quorlix with log XVc19004.LOG"},
        {"XVc19005.LOG", LogOf({"Quorlix Tools started."}) + "12/19/2026 09:00:00 Quorlix Tools started on PAR",
         "XVTools with log XVc19005.LOG"},
        // Another program's station line, an empty name, or text no station name takes.
        {"XVc19006.LOG", LogOf({"Quorlix Tools started.", "Quorlix started on FRONT-DESK."}),
         "XVTools with log XVc19006.LOG"},
        {"XVc19007.LOG", LogOf({"Quorlix Started.", "Quorlix started on ."}), "Quorlix with log XVc19007.LOG"},
        {"XVc19008.LOG", LogOf({"Quorlix Started.", "Quorlix started on A NAME OF MORE THAN TWENTY."}),
         "Quorlix with log XVc19008.LOG"},
        {"XVc19009.LOG", LogOf({"Quorlix Started.", "Quorlix started on FRONT\tDESK."}),
         "Quorlix with log XVc19009.LOG"},
        // Empty or damaged: no start line comes first.
        {"XVc19010.LOG", "", "XVc19010.LOG"},
        {"XVc19011.LOG", std::string(300, '\0'), "XVc19011.LOG"},
        {"XVc19012.LOG", "Quorlix Started.\r\nQuorlix started on FRONT-DESK.\r\n", "XVc19012.LOG"},
        {"XVc19013.LOG", LogOf({"Data directory is /shop/.", "Quorlix Started.", "Quorlix started on FRONT-DESK."}),
         "XVc19013.LOG"},
        {"XVc19014.LOG", LogOf({"Quorlix Started. "}), "XVc19014.LOG"},
    };
    std::vector<std::unique_ptr<OtherCopy>> running;
    for (const Case& c : cases) {
        WriteBytes(c.log, c.bytes);
        running.push_back(std::make_unique<OtherCopy>(DataDir + c.log));
    }
    std::vector<std::string> named;
    for (const Case& c : cases) {
        EXPECT_EQ(RunningCopyName(DataDir, c.log), c.named) << c.log;
        named.push_back(c.named);
    }
    EXPECT_EQ(OtherCopiesRunning(DataDir), named);
    // The copies' own logs are only looked at.
    for (const Case& c : cases) EXPECT_EQ(ReadBytes(c.log), c.bytes) << c.log;
}

TEST_F(UtilityTest, TheRefusalTellsWhichProgramsToCloseWhere) {
    common::LogFileNum = common::OpenLogFile();          // our own, XVc24000.LOG, is never named
    common::WriteLog(common::ToolsLog.startLine, common::LogFileNum);
    common::LogStation(common::ToolsLog, "PARTS-1", common::LogFileNum);
    WriteBytes("XVc24001.LOG", LogOf({"Quorlix Started.", "Quorlix started on FRONT-DESK."}));
    WriteBytes("XVc24002.LOG", LogOf({"Quorlix Appointment Scheduler Started."}));
    WriteBytes("XVc24003.LOG", std::string(64, '\xff'));
    WriteBytes("XVc24004.LOG", LogOf({"Quorlix Started.", "Quorlix started on SERVICE-2."}));   // a crashed copy's
    OtherCopy quorlix(DataDir + "XVc24001.LOG"), sched(DataDir + "XVc24002.LOG"), damaged(DataDir + "XVc24003.LOG");

    ui::Form form("frmTest");
    ui::CommandButton rebuild(&form, "cmdRebuild");
    bool worked = false;
    ui_.ExpectMsgBox("Other copies of the programs are running on this data directory (Quorlix on station FRONT-DESK, "
                     "XVSched with log XVc24002.LOG, XVc24003.LOG). Close them on every workstation first.",
                     ui::vbOK);
    EXPECT_FALSE(RunRepairAlone(DataDir, "Rebuild Inventory Tags", rebuild, [&] { return worked = true; }));
    EXPECT_FALSE(worked);
    EXPECT_TRUE(rebuild.Enabled);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].Title, "Rebuild Inventory Tags");
    EXPECT_EQ(ui_.Messages()[0].Buttons, ui::vbCritical | ui::vbOKOnly);
    common::CloseFile(common::LogFileNum);
}

} // namespace
} // namespace tools::test
