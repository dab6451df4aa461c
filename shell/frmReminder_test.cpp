// shell/frmReminder_test.cpp -- the backup reminder at exit.
#include "platform/ui/User.h"
#include "common/QuorlixIni.h"
#include "shell/StartUpTestSupport.h"
#include "shell/frmReminder.h"
#include "common/ShellServices.h"

namespace shell::test {

using namespace common;
namespace {

using ReminderTest = ShellEnvTest;

// Drives the reminder through a modal handler registered before Show, with simulated time, keys
// and clicks, and checks which messages appear. The command tests save their settings first,
// because the click handler reads them when it runs. The last test checks the argument splitting
// by itself.
TEST_F(ReminderTest, ClosesItselfAfterFiveSecondsWithoutABackup) {
    frmReminder r;
    ui_.ExpectModal<frmReminder>("frmReminder", [this](frmReminder& f) {
        EXPECT_EQ(f.lblReminder.Caption, "Don't forget to make a backup...");
        // Exactly the timer's interval, so the tick has already hidden the form when the next line
        // looks.
        ui_.Advance(5000);
        EXPECT_FALSE(f.Visible());
    });
    r.Show(ui::vbModal);
    r.Unload();
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(ReminderTest, BackupWithoutACommandSaysSoAndCloses) {
    frmReminder r;
    ui_.ExpectModal<frmReminder>("frmReminder", [](frmReminder& f) { ui::User::Key(f, ui::vbKeyF10); });
    ui_.ExpectMsgBox("No backup command found.\r\rUse System Parameters function to define.", ui::vbOK);
    r.Show(ui::vbModal);
    EXPECT_EQ(ui_.Messages().back().Title, "Quorlix Backup");
    EXPECT_FALSE(r.Visible());
    r.Unload();
}

TEST_F(ReminderTest, BackupRunsTheCommandAsArgumentsAndWaitsWhenAsked) {
    // The quoted argument reaches the program as one word; nothing is read by a shell.
    const std::string marker = dir_ + "/ran; touch injected";
    // The quotes keep the blank and semicolon inside one argument. Split by a shell without them,
    // the text would create "ran" and then a second file, "injected".
    SaveBackupCmd("/usr/bin/touch \"" + marker + "\"");
    // Without waiting, the marker check below could run before touch had created the file.
    SaveBackupCmdWait(true);
    frmReminder r;
    ui_.ExpectModal<frmReminder>("frmReminder", [](frmReminder& f) { ui::User::Click(f.cmdBackup); });
    ui_.ExpectMsgBox("Backup complete.", ui::vbOK);
    r.Show(ui::vbModal);
    r.Unload();
    EXPECT_TRUE(std::filesystem::exists(marker));
    EXPECT_FALSE(std::filesystem::exists("injected"));
}

TEST_F(ReminderTest, ABackupThatCannotStartIsReported) {
    SaveBackupCmd(dir_ + "/no-such-backup");
    SaveBackupCmdWait(true);
    frmReminder r;
    ui_.ExpectModal<frmReminder>("frmReminder", [](frmReminder& f) { ui::User::Click(f.cmdBackup); });
    // No text is given here because the prompt ends with the error's own wording; the fixed part
    // is checked afterwards.
    ui_.ExpectMsgBox(ui::vbOK);
    r.Show(ui::vbModal);
    r.Unload();
    EXPECT_NE(ui_.Messages().back().Prompt.find("could not be started"), std::string::npos);
}

TEST(SplitArgumentsTest, BlanksSplitQuotesKeepTogether) {
    // Runs of blanks yield no empty words, and a quote may open inside a word: a"b c" becomes ab
    // c.
    EXPECT_EQ(SplitArguments("  backup  /srv/shop \"my dir/x\" a\"b c\""),
              (std::vector<std::string>{"backup", "/srv/shop", "my dir/x", "ab c"}));
    EXPECT_TRUE(SplitArguments("   ").empty());
    // Quoted nothing still counts as one word, unlike a blank line, which gives none.
    EXPECT_EQ(SplitArguments("\"\""), (std::vector<std::string>{""}));
}

} // namespace
} // namespace shell::test
