// Tests of the per-user settings store.
#include "platform/settings/Settings.h"

#include "platform/basic/Errors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/FileBytes.h"
#include "testing/TempFolder.h"

using namespace settings;

namespace {

// Runs the settings store against real files in a fresh temporary folder for each test. SetUp
// points QUORLIX_CONFIG_HOME at that folder, so the store's functions read and write beneath it
// and not in the user's own settings; TearDown clears the variable and removes the folder. Tests
// save through the public functions, then check either what these read back or, through FileText,
// the exact bytes on disk. The variable belongs to the whole process, so a test may redirect it
// midway, and forked children inherit it.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::MakeTempFolder("settings_test");
        // The last argument 1 replaces a value that is already set, so a developer's own config
        // home cannot leak into the tests.
        setenv("QUORLIX_CONFIG_HOME", dir.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("QUORLIX_CONFIG_HOME");
        testsupport::RemoveFolder(dir);
    }
    std::string FileText(const std::string& app) { return testsupport::ReadFileBytes(SettingsFilePath(app)); }
    std::string dir;
};

TEST_F(SettingsStoreTest, FileLivesUnderTheConfigHome) {
    EXPECT_EQ(SettingsFilePath("Quorlix"), dir + "/Quorlix/settings.ini");
    // The slash is escaped to keep the name one path component; left bare it would put the
    // settings in a folder b inside a folder a.
    EXPECT_EQ(SettingsFilePath("a/b"), dir + "/a%2Fb/settings.ini");
    // Escaping the first dot is enough: "%2E." is an ordinary folder name, while ".." would lead
    // out of the config home.
    EXPECT_EQ(SettingsFilePath(".."), dir + "/%2E./settings.ini");

    // With the first choice gone, the two fallbacks are tested in their order: XDG_CONFIG_HOME,
    // then .config under HOME, which must be set here.
    unsetenv("QUORLIX_CONFIG_HOME");
    const char* oldXdg = getenv("XDG_CONFIG_HOME");
    // Copied into a string because the pointer from getenv may not outlive the setenv and unsetenv
    // calls below.
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_CONFIG_HOME", "/x/cfg", 1);
    EXPECT_EQ(SettingsFilePath("XVSched"), "/x/cfg/XVSched/settings.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFilePath("XVSched"), std::string(getenv("HOME")) + "/.config/XVSched/settings.ini");
    if (oldXdg)
        setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
}

TEST_F(SettingsStoreTest, MissingGivesDefault) {
    EXPECT_EQ(GetSetting("Quorlix", "Settings", "DataDir", "<none>"), "<none>");
    SaveSetting("Quorlix", "Settings", "Other", "1");
    EXPECT_EQ(GetSetting("Quorlix", "Settings", "DataDir", "<none>"), "<none>");
    // The key Other exists, but in the section Settings; a lookup must match the section as well
    // as the key.
    EXPECT_EQ(GetSetting("Quorlix", "Elsewhere", "Other", "d"), "d");
    EXPECT_EQ(GetSetting("XVSched", "Settings", "Other"), "");
}

TEST_F(SettingsStoreTest, ReadsHandMadeFile) {
    // The stream below creates a file but no folders, so the application's folder has to exist
    // first.
    mkdir((dir + "/Quorlix").c_str(), 0700);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the first read.
    std::ofstream(SettingsFilePath("Quorlix"), std::ios::binary)
        << "[Settings]\r\nDataDir = /srv/shop/ \r\nfrmMainWidth=9000\r\nOdd=50%\r\n";
    // Neither the blanks around "=" nor the one after the path belong to the name or value, and
    // both names match in another case.
    EXPECT_EQ(GetSetting("Quorlix", "settings", "DATADIR"), "/srv/shop/");
    EXPECT_EQ(GetSetting("Quorlix", "Settings", "Odd"), "50%"); // a lone "%" is text
    auto all = GetAllSettings("Quorlix", "SETTINGS");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], (std::pair<std::string, std::string>{"frmMainWidth", "9000"}));
}

// Window captions become keys; values are the operator's text. All must read back whole.
TEST_F(SettingsStoreTest, AnyTextRoundTrips) {
    // Each text is chosen to break a plain INI line: "a=b" would split at the wrong place as a
    // key, "[section]" looks like a header, and "100%41" would come back as "100A" if its percent
    // sign were not escaped. The text with a NUL passes its length, 10, because the constructor
    // would otherwise stop after "nul".
    const std::string texts[] = {
        "Quorlix: Main St Garage - /srv/shop/",
        "a=b",
        "[section]",
        "semi;colon # hash",
        "100%41",
        " leading and trailing ",
        "\"quoted\"",
        "line\r\nbreak",
        std::string("nul\0inside", 10),
        "caf\xE9 \x80",
        "",
    };
    // The same text serves as section, key and value at once. Empty names are refused, so the
    // empty text is tested as a value only, under x and k.
    for (const std::string& t : texts)
        SaveSetting("Quorlix", t.empty() ? "x" : t, t.empty() ? "k" : t, t);
    for (const std::string& t : texts)
        EXPECT_EQ(GetSetting("Quorlix", t.empty() ? "x" : t, t.empty() ? "k" : t, "missing"), t) << t;
    // The file stays one entry per line: every escaped line is a header or key=value.
    std::string text = FileText("Quorlix");
    // The break inside "line\r\nbreak" must be stored escaped; a raw one would start a new line in
    // the file with "break".
    EXPECT_EQ(text.find("\r\nbreak"), std::string::npos);
}

TEST_F(SettingsStoreTest, KeysMatchWithoutCase) {
    SaveSetting("Quorlix", "Settings", "DateOnLabor", "True");
    SaveSetting("Quorlix", "SETTINGS", "dateonlabor", "False");
    EXPECT_EQ(GetSetting("Quorlix", "settings", "DATEONLABOR"), "False");
    EXPECT_EQ(GetAllSettings("Quorlix", "Settings").size(), 1u);
}

TEST_F(SettingsStoreTest, SaveChangesOnlyItsKey) {
    SaveSetting("Quorlix", "Settings", "A", "1");
    SaveSetting("Quorlix", "Settings", "B", "2");
    SaveSetting("Quorlix", "Other", "C", "3");
    SaveSetting("Quorlix", "Settings", "A", "9");
    SaveSetting("Quorlix", "Settings", "D", "4");
    // A keeps its first place with the new value 9, and D joins the end of its own section, ahead
    // of [Other], although it was saved after C.
    EXPECT_EQ(FileText("Quorlix"), "[Settings]\r\nA=9\r\nB=2\r\nD=4\r\n[Other]\r\nC=3\r\n");
    auto all = GetAllSettings("Quorlix", "Settings");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].first + all[1].first + all[2].first, "ABD");
    EXPECT_TRUE(GetAllSettings("Quorlix", "Nowhere").empty());
}

// Keys saved together are all saved or none: an empty name among them saves nothing.
TEST_F(SettingsStoreTest, KeysSavedTogetherStandOrFallTogether) {
    SaveSetting("Quorlix", "Printer", "Device", "Laser");
    SaveSetting("Quorlix", "Other", "C", "3");
    SaveSettings("Quorlix", "printer", {{"Device", "Labels"}, {"PaperSize", "9"}});
    // Saving under "printer" found the section "Printer" and left its header spelled as first
    // saved; no second section appears.
    EXPECT_EQ(FileText("Quorlix"), "[Printer]\r\nDevice=Labels\r\nPaperSize=9\r\n[Other]\r\nC=3\r\n");
    const std::string before = FileText("Quorlix");
    try {
        // The valid pair comes first on purpose: a save that wrote pair by pair would have changed
        // Labels back to Laser before meeting the empty name.
        SaveSettings("Quorlix", "Printer", {{"Device", "Laser"}, {"", "x"}});
        ADD_FAILURE() << "an empty key name was taken";
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    EXPECT_EQ(FileText("Quorlix"), before);
}

TEST_F(SettingsStoreTest, DeleteKeyAndSection) {
    SaveSetting("Quorlix", "Settings", "A", "1");
    SaveSetting("Quorlix", "Settings", "B", "2");
    SaveSetting("Quorlix", "Other", "C", "3");
    DeleteSetting("Quorlix", "settings", "a");
    EXPECT_EQ(GetSetting("Quorlix", "Settings", "A", "gone"), "gone");
    EXPECT_EQ(GetSetting("Quorlix", "Settings", "B"), "2");
    DeleteSetting("Quorlix", "Settings", "Nothing");
    // Without a key the whole section goes, its header line included, as the comparison below
    // shows.
    DeleteSetting("Quorlix", "Other");
    EXPECT_EQ(FileText("Quorlix"), "[Settings]\r\nB=2\r\n");

    DeleteSetting("XVSched", "Settings", "A"); // nothing saved: no file appears
    struct stat st;
    EXPECT_NE(stat(SettingsFilePath("XVSched").c_str(), &st), 0);
}

TEST_F(SettingsStoreTest, ErrorsCarryBasicNumbers) {
    // Gives the number of the error raised, or 0 when the call raises nothing. Another type of
    // exception passes through and fails the test.
    auto number = [](auto&& f) {
        try {
            f();
        } catch (const basic::RuntimeError& e) {
            return e.Number();
        }
        return 0;
    };
    EXPECT_EQ(number([] { SaveSetting("", "Settings", "k", "v"); }), 5);
    EXPECT_EQ(number([] { SaveSetting("Quorlix", "", "k", "v"); }), 5);
    EXPECT_EQ(number([] { SaveSetting("Quorlix", "Settings", "", "v"); }), 5);
    // The config home is a plain file: nothing can be saved under it.
    std::ofstream(dir + "/plain") << "x";
    setenv("QUORLIX_CONFIG_HOME", (dir + "/plain").c_str(), 1);
    // No folder can be made beneath a plain file, so the save raises 75; the read that follows
    // meets the same obstacle and quietly gives the default.
    EXPECT_EQ(number([] { SaveSetting("Quorlix", "Settings", "k", "v"); }), 75);
    EXPECT_EQ(GetSetting("Quorlix", "Settings", "k", "d"), "d");
}

TEST_F(SettingsStoreTest, FileIsPrivate) {
    SaveSetting("Quorlix", "Settings", "k", "v");
    struct stat st;
    ASSERT_EQ(stat(SettingsFilePath("Quorlix").c_str(), &st), 0);
    // The mask 077 picks the permission bits of group and others: mode 0600 leaves 0, while 0644
    // would leave 044 and fail.
    EXPECT_EQ(st.st_mode & 077, 0u);
}

// Two programs saving their own keys at the same time lose nothing.
TEST_F(SettingsStoreTest, ConcurrentSaversLoseNothing) {
    const int kKeys = 40;
    std::vector<pid_t> kids;
    for (int p = 0; p < 2; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // No exception may leave the child: it would unwind into the test framework there, and
            // the child would go on to run TearDown on the folder its parent still uses.
            try {
                for (int k = 0; k < kKeys; ++k)
                    SaveSetting("Quorlix", "Settings", "P" + std::to_string(p) + "K" + std::to_string(k),
                                std::to_string(k));
            } catch (...) {
                _exit(1);
            }
            // _exit ends the child at once, without the parent's exit handlers or a second flush
            // of output buffered before the fork.
            _exit(0);
        }
        kids.push_back(pid);
    }
    // Both children must have ended before the keys are counted. A child killed by a signal fails
    // here too, as WIFEXITED is then false.
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The names run from P0K0 to P1K39 with no overlap, so 80 keys are expected; a save working
    // from an outdated copy of the file would drop some.
    EXPECT_EQ(GetAllSettings("Quorlix", "Settings").size(), 2u * kKeys);
}

} // namespace
