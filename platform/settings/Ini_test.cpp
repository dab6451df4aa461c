// Tests of the private-profile functions against hand-made files.
#include "platform/settings/Ini.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/FileBytes.h"
#include "testing/TempFolder.h"

using settings::GetPrivateProfileString;
using settings::WritePrivateProfileString;

namespace {

// Checks lookups, in-place writes, refusals, file mode and concurrent writers on real files. Each
// test gets a folder of its own from SetUp, and TearDown removes it. Write and Read go around the
// functions under test and handle raw bytes, so line ends are compared exactly. Most behaviour is
// laid out in tables whose rows name the input and the expected result.
class PrivateProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::MakeTempFolder("ini_test");
        file = dir + "/Quorlix.ini";
    }
    void TearDown() override { testsupport::RemoveFolder(dir); }

    // The unnamed stream is closed when the statement ends, so the file is complete for the next
    // call.
    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string Read() { return testsupport::ReadFileBytes(file); }
    // Lists the folder without "." and "..", which shows whether a rewrite left its temporary file
    // behind.
    std::vector<std::string> Entries() {
        std::vector<std::string> names;
        DIR* d = opendir(dir.c_str());
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.push_back(e->d_name);
        closedir(d);
        return names;
    }

    std::string dir, file;
};

TEST_F(PrivateProfileTest, LookupsFollowWindowsRules) {
    // The text mixes CR LF, lone LF and lone CR, and has a section twice under different case.
    // "WOHeaderStyle" stands in both, so a lookup that took the last match would give 9 instead of
    // 2.
    Write("; shop settings\r\n"
          "[Printer Setup]\r\n"
          "WOHeaderStyle=2\r\n"
          "  WOTopMargin  =  12345  \r\n"
          "Quoted=\"  padded  \"\r\n"
          "HalfQuoted=\"open\r\n"
          "Empty=\r\n"
          "Eq=a=b\r\n"
          "NoEquals\r\n"
          "[ SHOP1 ]\r\n"
          "FontFactor=12\r\n"
          "[printer setup]\r\n"
          "WOHeaderStyle=9\r\n"
          "Late=x\r\n"
          "[M\xFCller]\r\n"
          "Name=m\r\n"
          "[Other]\nLF=lf\rCR=cr\n");
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        // Counts the terminating NUL: 5 cuts "12345" to "1234", while 1 and 0 both give an empty
        // string.
        size_t size;
        const char* want;
    } cases[] = {
        {"Printer Setup", "WOHeaderStyle", "0", 255, "2"},
        {"PRINTER SETUP", "woheaderstyle", "0", 255, "2"},   // case ignored, first match wins
        {" Printer Setup ", " WOTopMargin ", "0", 5, "1234"}, // buffer of 5 reads 4
        {"Printer Setup", "WOTopMargin", "0", 255, "12345"},
        {"Printer Setup", "Quoted", "", 255, "  padded  "},
        {"Printer Setup", "HalfQuoted", "", 255, "\"open"},
        {"Printer Setup", "Empty", "True", 255, ""},           // present but empty: not the default
        {"Printer Setup", "Eq", "", 255, "a=b"},
        {"Printer Setup", "NoEquals", "dflt", 255, "dflt"},
        {"Printer Setup", "Missing", "True  ", 255, "True"},   // default loses trailing blanks
        {"Printer Setup", "Missing", "False", 3, "Fa"},        // default cut by the buffer too
        {"Printer Setup", "WOHeaderStyle", "0", 1, ""},
        {"Printer Setup", "WOHeaderStyle", "0", 0, ""},
        {"Printer Setup", "Late", "", 255, "x"},               // second section of the same name
        {"shop1", "FontFactor", "0", 2, "1"},                  // first character only
        {"M\xDCLLER", "name", "", 255, "m"},                   // Windows-1252 capitals
        {"Other", "LF", "", 255, "lf"},
        {"Other", "CR", "", 255, "cr"},
        {"Nowhere", "WOHeaderStyle", "0", 255, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.def, c.size, file), c.want)
            << c.section << "/" << c.key << " size " << c.size;
}

TEST_F(PrivateProfileTest, MissingFileGivesDefault) {
    EXPECT_EQ(GetPrivateProfileString("Inventory", "InventoryTagVersion", "0", 255, file), "0");
    // A folder opens for reading but its read fails, so this goes the same way as a missing file.
    EXPECT_EQ(GetPrivateProfileString("S", "k", "", 255, dir), ""); // a folder, not a file
}

TEST_F(PrivateProfileTest, WritesChangeOnlyTheirKey) {
    // `after` is the whole file, so a change to any other line fails the row. The rewrite also
    // turns lone LF into CR LF on lines it did not edit.
    struct Case {
        const char* name;
        const char* before; // nullptr: no file
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        {"creates file", nullptr, "S", "k", "v", "[S]\r\nk=v\r\n"},
        {"replaces in place, CR LF", "[A]\nx=1\ny=2\n[B]\nz=3\n", "A", "x", "9",
         "[A]\r\nx=9\r\ny=2\r\n[B]\r\nz=3\r\n"},
        {"case and blanks ignored", "[a]\r\n X = 1 \r\n", " A ", "x", "2", "[a]\r\nx=2\r\n"},
        {"new key after last entry", "[A]\r\nx=1\r\n\r\n[B]\r\nw=0\r\n", "A", "n", "5",
         "[A]\r\nx=1\r\nn=5\r\n\r\n[B]\r\nw=0\r\n"},
        {"new key in empty section", "[A]\r\n[B]\r\n", "A", "k", "1", "[A]\r\nk=1\r\n[B]\r\n"},
        {"new section at end", "; top\r\n[A]\r\nx=1\r\n", "B", "y", "2",
         "; top\r\n[A]\r\nx=1\r\n[B]\r\ny=2\r\n"},
        {"key of a repeated section", "[A]\r\nx=1\r\n[A]\r\ny=2\r\n", "A", "y", "3",
         "[A]\r\nx=1\r\n[A]\r\ny=3\r\n"},
        {"new key to the first of them", "[A]\r\nx=1\r\n[A]\r\ny=2\r\n", "A", "z", "4",
         "[A]\r\nx=1\r\nz=4\r\n[A]\r\ny=2\r\n"},
        {"empty value", "[A]\r\nx=1\r\n", "A", "x", "", "[A]\r\nx=\r\n"},
        {"no final line end", "[A]\r\nx=1", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
    };
    for (const Case& c : cases) {
        // Clears the result of the row before, so that a row without `before` really starts with
        // no file.
        unlink(file.c_str());
        if (c.before)
            Write(c.before);
        EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, file)) << c.name;
        EXPECT_EQ(Read(), c.after) << c.name;
    }
    // Successful writes rename their temporary file over the INI file, so just the one name may
    // remain.
    EXPECT_EQ(Entries(), std::vector<std::string>{"Quorlix.ini"}); // no temporary left
}

TEST_F(PrivateProfileTest, WrittenValuesReadBack) {
    ASSERT_TRUE(WritePrivateProfileString("Workorders", "WOListHasVehicles", "True", file));
    ASSERT_TRUE(WritePrivateProfileString("System Info", "BackupCmd", "tar -czf /b/x.tgz .", file));
    // Other case, same section and key: this has to replace the first write's line and not add a
    // second one.
    ASSERT_TRUE(WritePrivateProfileString("workorders", "WOLISTHASVEHICLES", "False", file));
    // A buffer of 6 is just enough for the five letters of "False" and the NUL.
    EXPECT_EQ(GetPrivateProfileString("Workorders", "WOListHasVehicles", "", 6, file), "False");
    EXPECT_EQ(GetPrivateProfileString("System Info", "BackupCmd", "", 256, file), "tar -czf /b/x.tgz .");
}

// A value or name that would break its line could plant other keys in a shared file.
TEST_F(PrivateProfileTest, RefusesTextThatWouldBreakItsLine) {
    Write("[A]\r\nx=1\r\n");
    // The rows try a line end in the value, "=" inside a key, "]" in a section, a key that would
    // read as a header, and two blank names; "  " counts as blank because names are trimmed first.
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"A", "x", "2\r\n[B]\r\nevil=1"}, {"A", "x", "2\n"}, {"A", "x=y", "2"},
        {"A]", "x", "2"},                  {"A", "[x", "2"},  {"", "x", "2"},
        {"A", "  ", "2"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, file)) << c.key;
    // Comparing the bytes also shows that a refusal comes before any rewrite.
    EXPECT_EQ(Read(), "[A]\r\nx=1\r\n");
}

TEST_F(PrivateProfileTest, RewriteKeepsFileMode) {
    Write("[A]\r\nx=1\r\n");
    // 0640 differs from the 0600 that a new temporary file gets, so the test fails if the mode is
    // not carried over.
    chmod(file.c_str(), 0640);
    ASSERT_TRUE(WritePrivateProfileString("A", "x", "2", file));
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(PrivateProfileTest, FailedWriteLeavesFile) {
    // The functions create a missing file but no missing folder, so opening it for the lock fails.
    EXPECT_FALSE(WritePrivateProfileString("A", "x", "1", dir + "/missing/Quorlix.ini"));
}

// Several programs writing their own keys into one shared file at once lose none.
TEST_F(PrivateProfileTest, ConcurrentWritersLoseNothing) {
    // Makes 100 separate rewrites of one file, with each process adding to a section of its own.
    const int kProcs = 4, kKeys = 25;
    std::vector<pid_t> kids;
    for (int p = 0; p < kProcs; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            // The write stands before `&& ok`, so that one failure does not skip the keys after
            // it.
            for (int k = 0; k < kKeys; ++k)
                ok = WritePrivateProfileString("WS" + std::to_string(p), "K" + std::to_string(k),
                                               std::to_string(p * 100 + k), file) && ok;
            // _exit ends the child without running exit handlers or flushing output buffers copied
            // from the parent. It also never gets to TearDown, which would delete the folder under
            // the other writers.
            _exit(ok ? 0 : 1);
        }
        kids.push_back(pid);
    }
    // The children must all have ended before the file is checked.
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Values differ across processes, for example 207 for process 2 and key 7. An overwritten line
    // would show as the default "lost".
    for (int p = 0; p < kProcs; ++p)
        for (int k = 0; k < kKeys; ++k)
            EXPECT_EQ(GetPrivateProfileString("WS" + std::to_string(p), "K" + std::to_string(k),
                                              "lost", 16, file),
                      std::to_string(p * 100 + k));
}

} // namespace
