// XVSched.ini and the scheduler's forms of the shared helpers: the print and status options,
// the station settings, the day-number dates, SplitKeyValue, the presence test, the system
// record without its tax record and the hot keys.
#include "scheduler/SchedSettings.h"

#include <gtest/gtest.h>

#include "platform/os/WindowRegistry.h"
#include "platform/settings/Ini.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "common/DataFiles.h"
#include "common/DayNumbers.h"
#include "common/EnvTestSupport.h"
#include "common/NewDataDir.h"
#include "common/QuorlixIni.h"
#include "common/Splitting.h"
#include "common/SystemRecords.h"
#include "common/WindowUtilities.h"

namespace scheduler::test {
namespace {

using namespace common;

// Drives the scheduler's settings and the shared helpers with InScheduler set, so that the common
// getters take XVSched.ini. Put and Get go to that file directly, past the code under test: a test
// can plant a raw value before a load, or see the exact text a save left. PrintOptions and
// StatusOptions are globals that SetUp here does not reset, so the tests load or assign them
// before looking at them.
class SchedSettingsTest : public common::test::EnvTest {
protected:
    void SetUp() override {
        EnvTest::SetUp();
        InScheduler = true;
    }
    void TearDown() override {
        // The switch is global: left set, it would carry over to whatever test runs next in this
        // process.
        InScheduler = false;
        EnvTest::TearDown();
    }
    std::string Ini() const { return Path("XVSched.ini"); }
    void Put(const char* section, const char* key, const std::string& value) {
        settings::WritePrivateProfileString(section, key, value, Ini());
    }
    // The "<missing>" default tells an absent key apart from one stored with another value.
    std::string Get(const std::string& section, const char* key) {
        return settings::GetPrivateProfileString(section, key, "<missing>", 300, Ini());
    }
};

TEST_F(SchedSettingsTest, WithoutTheFileEveryOptionHasItsDefault) {
    // Values unlike the defaults go in first, so a load that skipped absent keys would leave 77
    // and "N" behind and fail.
    PrintOptions.BlankPartLines = 77;
    StatusOptions.RescheduledAllow = "N";
    LoadPrintOptions();
    LoadStatusOptions();
    const PrintOptionsRec want;
    EXPECT_EQ(PrintOptions, want);
    // Pins the defaults themselves; the comparison above would also hold if one were changed in
    // the struct.
    EXPECT_TRUE(want.PrintCustomerOnWorksheet && want.PrintCommentsOnWorksheet && want.PrintVehSummaryOnWorksheet);
    EXPECT_FALSE(want.PrintNotesOnWorksheet || want.PrintDisclosure);
    EXPECT_EQ(want.VehSummaryYears, 1);
    EXPECT_EQ(want.BlankLinesPerLabor, 3);
    EXPECT_EQ(StatusOptions, StatusOptionsRec{});
    EXPECT_EQ(StatusOptions.RescheduledAllow, "A");
    EXPECT_FALSE(Exists("XVSched.ini")); // reading writes nothing
}

TEST_F(SchedSettingsTest, PrintOptionsReadFiveCharacters) {
    // "123456" is cut to "12345" before it is converted. "abc" follows "7", so its 1 shows that an
    // unreadable value brings back the default and does not keep the last one loaded.
    struct Case {
        const char* stored;
        int years;
    } cases[] = {{"12345", 12345}, {"123456", 12345}, {"7", 7}, {"abc", 1}, {"", 1}};
    for (const Case& c : cases) {
        Put("Print Options", "VehSummaryYears", c.stored);
        LoadPrintOptions();
        EXPECT_EQ(PrintOptions.VehSummaryYears, c.years) << c.stored;
    }
    // The first two values are the opposites of their defaults, so a value that was not read would
    // show. Case does not matter to a Boolean, and "False" just fits the five characters.
    Put("Print Options", "PrintDisclosure", "true");
    Put("Print Options", "PreviewEstimate", "False");
    Put("Print Options", "ShowPrinterDialog", "maybe"); // unreadable: its default
    LoadPrintOptions();
    EXPECT_TRUE(PrintOptions.PrintDisclosure);
    EXPECT_FALSE(PrintOptions.PreviewEstimate);
    EXPECT_TRUE(PrintOptions.ShowPrinterDialog);
}

TEST_F(SchedSettingsTest, OptionsSavedAreReadBack) {
    PrintOptions = PrintOptionsRec{};
    PrintOptions.PrintNotesOnWorksheet = true;
    // Zero is a valid count: it must come back as 0, not as the default 3.
    PrintOptions.BlankPartLines = 0;
    PrintOptions.VehSummaryLaborLines = 8;
    SavePrintOptions();
    EXPECT_EQ(Get("Print Options", "PrintNotesOnWorksheet"), "True");
    EXPECT_EQ(Get("Print Options", "ShowPartNumbersOnEst"), "True");
    EXPECT_EQ(Get("Print Options", "BlankPartLines"), "0");
    const PrintOptionsRec saved = PrintOptions;
    // Cleared between save and load, so that a match can come from the file alone.
    PrintOptions = PrintOptionsRec{};
    LoadPrintOptions();
    EXPECT_EQ(PrintOptions, saved);

    StatusOptions = StatusOptionsRec{};
    StatusOptions.ScheduledToInProgress = "E";
    StatusOptions.ContinuedAutoSchedule = "Y";
    SaveStatusOptions();
    StatusOptions = StatusOptionsRec{};
    LoadStatusOptions();
    EXPECT_EQ(StatusOptions.ScheduledToInProgress, "E");
    EXPECT_EQ(StatusOptions.ContinuedAutoSchedule, "Y");
    EXPECT_EQ(StatusOptions.ArrivedToInProgress, "A");
}

TEST_F(SchedSettingsTest, StatusOptionsAreTheirFirstCharacterAsStored) {
    Put("Status Options", "ScheduledToArrived", "y");
    Put("Status Options", "RescheduledAllow", "No way");
    LoadStatusOptions();
    EXPECT_EQ(StatusOptions.ScheduledToArrived, "y"); // lower case stays: none of Y, A, N, E
    EXPECT_EQ(StatusOptions.RescheduledAllow, "N");
}

TEST_F(SchedSettingsTest, FontFactorAndBackupCommandLiveInXVSchedIni) {
    ComputerName = "BAY2                ";
    EXPECT_EQ(GetFontFactor(), 1);
    EXPECT_EQ(Get("XVSched Defaults", "FontFactor"), "1");
    EXPECT_FALSE(Exists("Quorlix.ini"));
    // The station's own value wins (3 over 5); an empty one or "0" falls to the defaults section
    // (5 and 4); "12" comes out as 1, not as the defaults' 5.
    struct Case {
        const char* station;
        const char* defaults;
        int factor;
    } cases[] = {{"3", "5", 3}, {"", "5", 5}, {"12", "5", 1}, {"0", "4", 4}};
    for (const Case& c : cases) {
        Put("BAY2", "FontFactor", c.station);
        Put("XVSched Defaults", "FontFactor", c.defaults);
        EXPECT_EQ(GetFontFactor(), c.factor) << c.station;
    }
    // SaveFontFactor takes its argument by reference: 0 becomes 1 both in the caller's variable
    // and in the file.
    int factor = 0;
    SaveFontFactor(factor);
    EXPECT_EQ(factor, 1);
    EXPECT_EQ(Get("BAY2", "FontFactor"), "1");

    // BAY2 has no command of its own yet, so the one in the defaults section is used. After the
    // save below the station's entry goes first.
    Put("XVSched Defaults", "BackupCmd", "backup-all");
    EXPECT_EQ(GetBackupCmd(), "backup-all");
    SaveBackupCmd("  my-backup --fast ");
    EXPECT_EQ(Get("BAY2", "BackupCmd"), "my-backup --fast");
    SaveBackupCmd("   "); // an empty entry keeps the command
    EXPECT_EQ(GetBackupCmd(), "my-backup --fast");

    EXPECT_TRUE(GetBackupCmdWait()); // nothing stored
    SaveBackupCmdWait(false);
    EXPECT_FALSE(GetBackupCmdWait());
    Put("BAY2", "BackupCmdWait", "Maybe");
    EXPECT_TRUE(GetBackupCmdWait()); // unreadable: wait

    // A workstation without a name uses the defaults section as its own.
    ComputerName = std::string(20, ' ');
    // The defaults section still holds the 4 of the last case above, so reading 5 shows that this
    // save reached it.
    int five = 5;
    SaveFontFactor(five);
    EXPECT_EQ(Get("XVSched Defaults", "FontFactor"), "5");
}

TEST_F(SchedSettingsTest, WorkOrderPrintSettingsAreFixedAndMarginsComeFromTheDataDirectory) {
    // Style and part numbers are stored unlike the values expected below, to show that the
    // scheduler ignores the main program's choice. The margins do come from this file, even with
    // InScheduler set.
    settings::WritePrivateProfileString("Printer Setup", "WOHeaderStyle", "2", Path("Quorlix.ini"));
    settings::WritePrivateProfileString("Printer Setup", "ShowPartNumbersOnWO", "True", Path("Quorlix.ini"));
    settings::WritePrivateProfileString("Printer Setup", "WOTopMargin", "360", Path("Quorlix.ini"));
    settings::WritePrivateProfileString("Printer Setup", "WOLeftMargin", "123456", Path("Quorlix.ini"));
    EXPECT_EQ(GetWOHeaderStyle(), 3);
    EXPECT_FALSE(GetPrintFollowupsOnWO());
    EXPECT_FALSE(GetSeparateFollowupSection());
    EXPECT_FALSE(GetShowPartNumbersOnWO());
    int top = 0, left = 0;
    GetWOMargins(top, left);
    EXPECT_EQ(top, 360);
    // The margin is read as its first four characters: "123456" gives 1234.
    EXPECT_EQ(left, 1234);
}

TEST_F(SchedSettingsTest, DayNumbersPassThroughWithoutTodaysFallBack) {
    const int32_t base = DayNumberBase;
    // The base is taken off only above it: base + 1 gives 1, while the base itself, 45000, 0 and
    // -1 come back as stored.
    struct Case {
        int32_t stored, serial;
    } cases[] = {{-1, -1}, {0, 0}, {base, base}, {base + 1, 1}, {base + 46000, 46000}, {45000, 45000}};
    for (const Case& c : cases) EXPECT_EQ(DateFromFile(c.stored), c.serial) << c.stored;
    for (int32_t serial : {0, 46000, 200000}) {
        int32_t d = serial;
        EXPECT_EQ(DateToFile(d), serial + base);
        // DateToFile takes a variable; the caller's day must not change with the writing.
        EXPECT_EQ(d, serial);
    }
}

TEST_F(SchedSettingsTest, SplitKeyValueTakesALineWithoutEquals) {
    // The first "=" splits, so later ones belong to the value. Without one the whole line is the
    // key.
    struct Case {
        const char* line;
        const char* key;
        const char* value;
    } cases[] = {{"a=b=c", "a", "b=c"}, {"no equals", "no equals", ""}, {"=x", "", "x"}, {"k=", "k", ""}};
    for (const Case& c : cases) {
        // Both start filled, so an empty part must really be written out and not left as "old".
        std::string key = "old", value = "old";
        SplitKeyValue(c.line, key, value);
        EXPECT_EQ(key, c.key) << c.line;
        EXPECT_EQ(value, c.value) << c.line;
    }
}

TEST_F(SchedSettingsTest, AMissingFileIsLookedForTwoMoreTimes) {
    const double before = os::Now();
    EXPECT_FALSE(DataFileExists("MISSING.DAT"));
    // os::Now counts in days, and 86400 seconds make one. The two further looks take about two
    // seconds in all; the limits leave half a second either way.
    const double seconds = (os::Now() - before) * 86400;
    EXPECT_GE(seconds, 1.5);
    EXPECT_LT(seconds, 2.5);
}

TEST_F(SchedSettingsTest, TheSystemRecordIsReadAndWrittenWithoutTheTaxRecord) {
    std::string error;
    ASSERT_TRUE(CreateDataDir(DataDir, error)) << error;
    std::filesystem::remove(Path("ZRSYSTAX.DAT"));
    // The file number returned here is what PutSysRec writes through; TaxFileNum is -1 when there
    // is no tax file.
    const int fp = GetSysRec(true);
    EXPECT_EQ(TaxFileNum, -1);
    SysRec.next_estimate_number = 500;
    PutSysRec(fp);
    EXPECT_FALSE(Exists("ZRSYSTAX.DAT"));
    // Zeroed in memory, so that the 500 can come only from the file.
    SysRec.next_estimate_number = 0;
    GetSysRec(false);
    EXPECT_EQ(SysRec.next_estimate_number, 500);
}

TEST_F(SchedSettingsTest, HotKeysPrintSwitchAndBrowseOnly) {
    ui::Form vendors("frmVendorList"), labor("frmLabor");
    int browsed = 0;
    SetViewVendors([&] { ++browsed; });
    bool ctrl = false, alt = false, shift = false;
    const int both = ui::vbCtrlMask | ui::vbAltMask;
    // These keys are refused with Ctrl+Alt held, and the key code stays as it was.
    for (int key : {'C', 'I', 'X'}) {
        int k = key;
        EXPECT_FALSE(HandleGlobalKeys(ctrl, alt, shift, k, both, labor)) << char(key);
        EXPECT_EQ(k, key);
    }
    int v = 'V';
    EXPECT_TRUE(HandleGlobalKeys(ctrl, alt, shift, v, both, labor));
    EXPECT_EQ(v, 'V'); // never cleared
    EXPECT_EQ(browsed, 1);
    EXPECT_FALSE(HandleGlobalKeys(ctrl, alt, shift, v, both, vendors));
    EXPECT_EQ(browsed, 1); // a beep on the vendor list, no second browse
    int p = 'P';
    EXPECT_FALSE(HandleGlobalKeys(ctrl, alt, shift, p, ui::vbCtrlMask, labor));

    int t = 'T';
    ui_.ExpectMsgBox("Quorlix is not currently running.", ui::vbOK);
    EXPECT_TRUE(HandleGlobalKeys(ctrl, alt, shift, t, both, labor));
    EXPECT_EQ(ui_.Messages().back().Title, "Toggle to Quorlix");
    EXPECT_EQ(ui_.Messages().back().Buttons, ui::vbInformation | ui::vbOKOnly);
    // With a window of this title published the toggle finds the program. No message is queued for
    // the second press, unlike the first.
    const int id = os::PublishWindow("Quorlix: Main St Garage");
    EXPECT_TRUE(HandleGlobalKeys(ctrl, alt, shift, t, both, labor)); // found: no message
    // Withdrawn, or a later toggle would still find a running Quorlix.
    os::WithdrawWindow(id);
}

} // namespace
} // namespace scheduler::test
