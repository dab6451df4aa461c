// The getters and setters of Quorlix.ini and System.ini.
#include <gtest/gtest.h>

#include "platform/settings/Ini.h"
#include "common/QuorlixIni.h"
#include "common/SystemRecords.h"
#include "common/TestSupport.h"

using namespace common;

namespace {

// Checks the ini getters and setters against files in a test data directory, mostly by writing a
// complete Quorlix.ini, calling a getter or setter and reading the result back. The workstation's
// own section is SHOP1 throughout. Steps within a test build on the file the previous step left,
// so their order matters.
class ShellIniTest : public common::test::DataDirTest {
protected:
    // Replaces the whole file, so sections and keys from an earlier step are gone.
    void Ini(const std::string& text) { WriteBytes("Quorlix.ini", text); }
    std::string Read(const std::string& section, const std::string& key) {
        // The marker default lets a test tell a missing key from one with an empty value.
        return settings::GetPrivateProfileString(section, key, "<missing>", 256,
                                                 Path("Quorlix.ini"));
    }
};

} // namespace

TEST_F(ShellIniTest, FontFactorFromTheWorkstationThenTheDefaultsElseOneWrittenBack) {
    Ini("[Quorlix Defaults]\r\nFontFactor=3\r\n");
    EXPECT_EQ(GetFontFactor(), 3);
    // The station's "12" is cut to 1, which is a valid factor, so the 3 in the defaults is not
    // reached.
    Ini("[SHOP1]\r\nFontFactor=12\r\n[Quorlix Defaults]\r\nFontFactor=3\r\n");
    EXPECT_EQ(GetFontFactor(), 1); // first character only
    Ini("[SHOP1]\r\nFontFactor=x\r\n");
    EXPECT_EQ(GetFontFactor(), 1);
    EXPECT_EQ(Read("Quorlix Defaults", "FontFactor"), "1");

    for (int bad : {0, 10}) {
        int f = bad;
        SaveFontFactor(f);
        EXPECT_EQ(f, 1);
        EXPECT_EQ(Read("SHOP1", "FontFactor"), "1");
    }
    int f = 4;
    SaveFontFactor(f);
    // The defaults still hold the 1 written back earlier; the station's 4 comes first.
    EXPECT_EQ(GetFontFactor(), 4);
}

TEST_F(ShellIniTest, BackupCommandOfBlanksCountsAsEmptyAndEmptyIsNeverSaved) {
    Ini("[SHOP1]\r\nBackupCmd=   \r\n[Quorlix Defaults]\r\nBackupCmd=tar czf /backup/shop.tgz .\r\n");
    EXPECT_EQ(GetBackupCmd(), "tar czf /backup/shop.tgz .");
    SaveBackupCmd("rsync -a . /mnt/backup");
    // Saving blanks must leave the rsync command of the step before untouched.
    SaveBackupCmd("   ");
    EXPECT_EQ(GetBackupCmd(), "rsync -a . /mnt/backup");
}

TEST_F(ShellIniTest, BackupWaitDefaultsTrueButPresentAndEmptyIsFalse) {
    // There is no file yet, so neither section has the key and the built-in "True" applies.
    EXPECT_TRUE(GetBackupCmdWait());
    Ini("[Quorlix Defaults]\r\nBackupCmdWait=\r\n");
    EXPECT_FALSE(GetBackupCmdWait());
    // This writes to SHOP1, which is read before the empty entry still standing in the defaults.
    SaveBackupCmdWait(true);
    EXPECT_TRUE(GetBackupCmdWait());
    EXPECT_EQ(Read("SHOP1", "BackupCmdWait"), "True");
}

TEST_F(ShellIniTest, HeaderStyleMissingIsWrittenAsOneAndOddValuesComeBack) {
    EXPECT_EQ(GetWOHeaderStyle(), 1);
    EXPECT_EQ(Read("Printer Setup", "WOHeaderStyle"), "1");
    Ini("[Printer Setup]\r\nWOHeaderStyle=5\r\n");
    EXPECT_EQ(GetWOHeaderStyle(), 5);
    // Saving refuses 4 although reading let 5 through: the range is checked only on the way in.
    int s = 4;
    SaveWOHeaderStyle(s);
    EXPECT_EQ(s, 1);
}

TEST_F(ShellIniTest, MarginsAreCutToFourCharacters) {
    Ini("[Printer Setup]\r\nWOTopMargin=12345\r\nWOLeftMargin=abc\r\n");
    // Starting from -1 shows that the 0 for "abc" was set by the getter and not left over.
    int top = -1, left = -1;
    GetWOMargins(top, left);
    EXPECT_EQ(top, 1234);
    EXPECT_EQ(left, 0);
    SaveWOMargins(720, 360);
    GetWOMargins(top, left);
    EXPECT_EQ(top, 720);
    EXPECT_EQ(left, 360);
}

TEST_F(ShellIniTest, PrintOptionsWithTheirDefaults) {
    EXPECT_TRUE(GetPrintFollowupsOnWO());
    EXPECT_FALSE(GetSeparateFollowupSection());
    EXPECT_TRUE(GetShowPartNumbersOnWO());
    Ini("[Printer Setup]\r\nShowPartNumbersOnWO=maybe\r\nPrintFollowupsOnWO=false\r\n");
    EXPECT_TRUE(GetShowPartNumbersOnWO()); // not a Boolean: the default
    EXPECT_FALSE(GetPrintFollowupsOnWO());
    SaveSeparateFollowupSection(true);
    EXPECT_TRUE(GetSeparateFollowupSection());
}

TEST_F(ShellIniTest, PostcardTypeFromSystemIniElseFromTheSystemRecordFlags) {
    struct Case {
        char labels, tractor;
        int type;
    } cases[] = {{'Y', 'Y', 1}, {'Y', 'N', 1}, {'N', 'Y', 0}, {'N', 'N', 1}};
    for (const Case& c : cases) {
        SysRec.postcards_avery_5389 = c.labels;
        SysRec.postcards_tractor_feed = c.tractor;
        EXPECT_EQ(GetPostcardsType(), c.type) << c.labels << c.tractor;
    }
    // The flags are still both 'N' from the last case, which alone would give 1, so the 2 can only
    // come from System.ini.
    SavePostcardsType(2);
    EXPECT_EQ(GetPostcardsType(), 2);
}

TEST_F(ShellIniTest, GenericGetterNeedsAValueAndAnEmptySectionIsSystemInfo) {
    std::string section, value = "untouched";
    EXPECT_FALSE(GetIniSetting(section, "Key", value)); // no Quorlix.ini
    EXPECT_EQ(section, "System Info");
    EXPECT_EQ(value, "untouched");

    Ini("[Workorders]\r\nEmpty=\r\n");
    section = "Workorders";
    EXPECT_FALSE(GetIniSetting(section, "Empty", value));
    EXPECT_EQ(value, "untouched");

    section = "";
    SaveIniSetting(section, "Key", "a value");
    EXPECT_EQ(section, "System Info");
    section = "";
    // The key was saved as "Key"; finding it as "key" shows that case does not matter.
    EXPECT_TRUE(GetIniSetting(section, "key", value));
    EXPECT_EQ(value, "a value");

    section = "Inventory";
    // The settings saved so far went to Quorlix.ini, so System.ini has nothing to find until the
    // next line writes it.
    EXPECT_FALSE(GetSysIniSetting(section, "InventoryTagVersion", value));
    SaveSysIniSetting(section, "InventoryTagVersion", "1");
    EXPECT_TRUE(GetSysIniSetting(section, "InventoryTagVersion", value));
    EXPECT_EQ(value, "1");
}

TEST_F(ShellIniTest, LongValuesAreCutTo255Characters) {
    Ini("[W]\r\nLong=" + std::string(300, 'v') + "\r\n");
    std::string section = "W", value;
    ASSERT_TRUE(GetIniSetting(section, "Long", value));
    // The buffer of 256 includes the terminator, which leaves 255 of the 300 characters.
    EXPECT_EQ(value.size(), 255u);
}
