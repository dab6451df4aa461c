// The version rule and Version.ini's defaults.
#include <gtest/gtest.h>

#include "common/TestSupport.h"
#include "common/Version.h"

using namespace common;

// Checks the version rule on fixed numbers first, then the reading of Version.ini in the data
// directory that the fixture provides. Expectations that involve the running build are computed
// from AppMajor, AppMinor and AppRevision, so no version number has to be kept up to date here.
TEST(ShellVersionRule, RequiredAtMostOwnVersionFieldByField) {
    struct Case {
        const char* required;
        bool runs; // on a program of version 2010.8.1
    } cases[] = {
        {"2005.1.1", true},   {"2010.8.1", true},  {"2010.8.01", true}, {"2010.8.0", true},
        {"2009.99.99", true}, {"2010.7.9", true},  {"2010.8.2", false}, {"2010.10.0", false},
        {"2011.0.0", false},  {"2010.9", false},   {"2010", true},      {"", true},
        {"x.y.z", true},      {"2010.8a.1", true}, {" 2011.1.1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionAllows(c.required, 2010, 8, 1), c.runs) << '"' << c.required << '"';
    // A lower major number loses even though 9.9 is above 1.1 in the later fields.
    EXPECT_FALSE(VersionAllows("2005.1.1", 2004, 9, 9));
}

TEST(ShellVersionRule, ProgramVersionIsMajorPlus2000) {
    EXPECT_EQ(ProgramVersionText(), std::to_string(AppMajor() + 2000) + "." +
                                        std::to_string(AppMinor()) + "." +
                                        std::to_string(AppRevision()));
}

class ShellVersionIni : public common::test::DataDirTest {};

TEST_F(ShellVersionIni, DefaultsForAMissingFileAndAMissingKey) {
    EXPECT_EQ(GetRequiredVersion(), "2005.1.1");
    WriteBytes("Version.ini", "[Quorlix]\r\nOther=1\r\n");
    EXPECT_EQ(GetRequiredVersion(), "2000.1.1");
    // Where file names are case-sensitive, the old file would stay beside version.INI and could be
    // found first.
    std::filesystem::remove(Path("Version.ini"));
    // File name, section and key differ in case from what the code asks for, and blanks surround
    // the equals sign; the value must still be found.
    WriteBytes("version.INI", "[quorlix]\r\nfileversion = 2010.10.0\r\n");
    std::string required;
    EXPECT_EQ(CheckDataVersion(required), VersionAllows("2010.10.0", AppMajor() + 2000,
                                                        AppMinor(), AppRevision()));
    EXPECT_EQ(required, "2010.10.0");
}

TEST_F(ShellVersionIni, ValueIsCutToTheElevenCharacterBuffer) {
    // The value has twelve characters, two more than are kept.
    WriteBytes("Version.ini", "[Quorlix]\r\nFileVersion=2010.10.1234\r\n");
    EXPECT_EQ(GetRequiredVersion(), "2010.10.12");
}

TEST_F(ShellVersionIni, ThisProgramRunsOnTheVersionItWrites) {
    WriteBytes("Version.ini", "[Quorlix]\r\nFileVersion=" + ProgramVersionText() + "\r\n");
    std::string required;
    EXPECT_TRUE(CheckDataVersion(required));
}
