// Tests of the global switches, the password editor and prompt and the disclaimer editor
// through the scripted operator, with the stored bytes asserted across open and save.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/files/Files.h"
#include "platform/settings/Settings.h"
#include "common/Database.h"
#include "common/Globals.h"
#include "common/Passwords.h"
#include "common/QuorlixIni.h"
#include "common/LookupLists.h"
#include "common/frmEnterPwd.h"
#include "settings/SettingsTestFixture.h"
#include "settings/frmEditChklst.h"
#include "settings/frmGlobalSwitches.h"
#include "settings/frmPasswords.h"
#include "settings/frmWODisclaimer.h"

namespace settings::test {
namespace {

using ui::User;

// ---- Global switches ------------------------------------------------------------------------

class GlobalSwitchesTest : public SettingsTest {
protected:
    // The switches are process-wide variables, so they are set to a known state before each test.
    // DbPresent has to be true here because the dialog disables the repair code options without a
    // database.
    void SetUp() override {
        SettingsTest::SetUp();
        common::ReadGlobalSwitches(); // no Quorlix.ini yet: the defaults
        common::VavozVersion = false;
        common::DbPresent = true;
    }
    void TearDown() override {
        common::DbPresent = false;
        common::ReadGlobalSwitches();
        SettingsTest::TearDown();
    }
    // The value starts as "<missing>", so a key that was never written shows up in a failed
    // comparison as that text and cannot pass for a stored "False" or an empty value.
    std::string Ini(const char* section, const char* key) {
        std::string s = section, v = "<missing>";
        common::GetIniSetting(s, key, v);
        return v;
    }
};

TEST_F(GlobalSwitchesTest, FirstStartShowsTheDefaultsAndOkStoresAndAppliesEverySwitch) {
    Run<frmGlobalSwitches>("frmGlobalSwitches", [](frmGlobalSwitches& f) {
        EXPECT_TRUE(f.optFVNo.Value());
        // In the option pairs index 0 stands for False and index 1 for True. Clicking optVoWL[0]
        // below therefore stores WOListHasVehicles as "False", and clicking optRCoL[1] stores
        // RepairCodesOnLabor as "True".
        EXPECT_TRUE(f.optVoWL[1].Value());
        EXPECT_TRUE(f.optRCoL[0].Value());
        EXPECT_TRUE(f.optDAVC[0].Value());
        EXPECT_TRUE(f.optPWNaT[0].Value());
        User::Click(f.optFVYes);
        User::Click(f.optVoWL[0]);
        User::Click(f.optRCoL[1]);
        User::Click(f.optPWNaT[1]);
        User::Key(f, ui::vbKeyF10);
    });
    // This switch is read back through GetSetting, while the other four are looked up in the ini
    // file, so the dialog has two stores to keep in step.
    EXPECT_EQ(GetSetting("Quorlix", "Settings", "VavozVersion", ""), "True");
    EXPECT_EQ(Ini("Workorders", "WOListHasVehicles"), "False");
    EXPECT_EQ(Ini("Workorders", "RepairCodesOnLabor"), "True");
    // Nobody clicked this option. Finding "False" and not "<missing>" shows that OK writes
    // untouched switches as well.
    EXPECT_EQ(Ini("Vehicles", "DisableAutomaticVINCleaning"), "False");
    EXPECT_EQ(Ini("Workorders", "PrintWorkorderNotesAtTop"), "True");
    EXPECT_TRUE(common::VavozVersion);
    EXPECT_FALSE(common::WOListHasVehicles);
    EXPECT_TRUE(common::RepairCodesOnLabor);
    EXPECT_FALSE(common::DisableAutomaticVINCleaning);
    EXPECT_TRUE(common::PrintWorkorderNotesAtTop);
    // What a program started afterwards reads.
    common::WOListHasVehicles = true;
    // The flag was just set to the opposite of the stored value, so only a real read of the ini
    // file can turn it back to false.
    common::ReadGlobalSwitches();
    EXPECT_FALSE(common::WOListHasVehicles);

    // The dialog shows the flags in effect, then Esc and Cancel change nothing.
    const std::string ini = ReadBytes("Quorlix.ini");
    // Both ways of leaving are tried on a dialog whose options were really altered. Comparing the
    // whole file byte for byte also catches a rewrite that would only reorder or reformat it.
    for (bool esc : {true, false}) {
        Run<frmGlobalSwitches>("frmGlobalSwitches", [esc](frmGlobalSwitches& f) {
            EXPECT_TRUE(f.optFVYes.Value());
            EXPECT_TRUE(f.optVoWL[0].Value());
            User::Click(f.optVoWL[1]);
            User::Click(f.optFVNo);
            if (esc) User::Key(f, ui::vbKeyEscape);
            else User::Click(f.cmdCancel);
        });
    }
    EXPECT_EQ(ReadBytes("Quorlix.ini"), ini);
    EXPECT_FALSE(common::WOListHasVehicles);
    EXPECT_EQ(GetSetting("Quorlix", "Settings", "VavozVersion", ""), "True");
}

TEST_F(GlobalSwitchesTest, WithoutTheDatabaseTheRepairCodeSwitchIsStoredAsShown) {
    // The flag is set to true by hand, against its default of false, so the "True" found at the
    // end can only come from what the disabled options showed when OK was clicked.
    common::DbPresent = false;
    common::RepairCodesOnLabor = true;
    Run<frmGlobalSwitches>("frmGlobalSwitches", [](frmGlobalSwitches& f) {
        EXPECT_FALSE(f.optRCoL[0].Enabled);
        // User::Click returns false when the control does not take the click, which is how the
        // test sees that a disabled option cannot be changed.
        EXPECT_FALSE(User::Click(f.optRCoL[0]));
        User::Click(f.cmdOK);
    });
    EXPECT_EQ(Ini("Workorders", "RepairCodesOnLabor"), "True");
}

// ---- Passwords --------------------------------------------------------------------------------

class PasswordsTest : public SettingsTest {
protected:
    // Starts from a blank record with two passwords and writes it to disk, so the tests can
    // compare memory and file. The Security and Payroll values are relied on by name further down.
    void SetUp() override {
        SettingsTest::SetUp();
        common::PasswordRec = common::PasswordRecord{};
        common::PasswordRec.Password[common::PwdSecurity] = "top";
        common::PasswordRec.Password[common::PwdPayroll] = "Pay Me";
        common::SavePasswords();
    }
    void TearDown() override {
        common::PasswordRec = common::PasswordRecord{};
        SettingsTest::TearDown();
    }
    // Builds the 21 bytes a password takes in the file: the text, then NULs. "top" is followed by
    // 18 of them. The value must not be longer than 21 characters, or the subtraction wraps
    // around.
    static std::string Slot(const std::string& value) { return value + std::string(21 - value.size(), '\0'); }
};

TEST_F(PasswordsTest, EditsAreStoredInTheRecordAndTakeEffectAtOnce) {
    Run<frmPasswords>("frmPasswords", [](frmPasswords& f) {
        EXPECT_EQ(f.Pwd[common::PwdSecurity].Text(), "top");
        EXPECT_EQ(f.Pwd[common::PwdSecurity].PasswordChar, "*");
        EXPECT_EQ(f.cmdCancel.Caption, "Close");
        EXPECT_FALSE(f.cmdOK.Enabled);
        // Enter goes round while nothing changed: from the last box to the first.
        User::Focus(f.Pwd[11]);
        User::Key(f, ui::vbKeyReturn);
        EXPECT_EQ(f.ActiveControl(), &f.Pwd[0]);
        // The outer blanks are typed on purpose: the stored password is expected as "wo pass",
        // trimmed at both ends but with its inner blank kept.
        User::Type(f.Pwd[0], "  wo pass  ");
        EXPECT_EQ(f.cmdCancel.Caption, "Cancel");
        EXPECT_TRUE(f.cmdOK.Enabled);
        // F1 works on the box that has the focus, so the focus must be moved before the key is
        // sent.
        User::Focus(f.Pwd[common::PwdSecurity]);
        User::Key(f, ui::vbKeyF1); // empties the Security box
        EXPECT_EQ(f.Pwd[common::PwdSecurity].Text(), "");
        // Typing stops at 20 characters, which leaves at least one NUL at the end of the 21-byte
        // slot.
        User::Type(f.Pwd[common::PwdEdit], std::string(25, 'e')); // 20 fit
        User::Key(f, ui::vbKeyReturn);                            // now the OK button's
    });
    const std::string bytes = ReadBytes("ZRPASSWD.DAT");
    // Twelve slots of 21 bytes make 252. Slot i starts at byte 21 * i, which the substr calls
    // below use with the password constants as indexes.
    ASSERT_EQ(bytes.size(), 252u);
    EXPECT_EQ(bytes.substr(0, 21), Slot("wo pass"));
    EXPECT_EQ(bytes.substr(21 * common::PwdSecurity, 21), Slot(""));
    EXPECT_EQ(bytes.substr(21 * common::PwdPayroll, 21), Slot("Pay Me"));
    EXPECT_EQ(bytes.substr(21 * common::PwdEdit, 21), Slot(std::string(20, 'e')));
    // The record in memory has to change along with the file, since the password prompts compare
    // against it without reading the file again.
    EXPECT_EQ(common::PasswordRec.Password[common::PwdWorkorders], "wo pass");
    EXPECT_EQ(common::PasswordRec.Password[common::PwdSecurity], "");

    // Opened again and left with F10 untouched: the file stays as it is.
    files::Kill(common::DataDir + "ZRPASSWD.DAT");
    // The file has just been deleted, so the boxes can only be filled from the record in memory,
    // and any write on F10 would bring the file back. Its absence afterwards proves that nothing
    // was saved.
    Run<frmPasswords>("frmPasswords", [](frmPasswords& f) {
        EXPECT_EQ(f.Pwd[0].Text(), "wo pass");
        User::Key(f, ui::vbKeyF10);
    });
    EXPECT_FALSE(Exists("ZRPASSWD.DAT"));
    // A box changed and changed back still rewrites the record, with the same contents.
    Run<frmPasswords>("frmPasswords", [](frmPasswords& f) {
        User::Retype(f.Pwd[1], "x");
        User::Retype(f.Pwd[1], "");
        User::Click(f.cmdOK);
    });
    // The file did not exist before this save, so equal bytes mean that the whole record was
    // written and not just the box that was touched.
    EXPECT_EQ(ReadBytes("ZRPASSWD.DAT"), bytes);
}

TEST_F(PasswordsTest, DiscardingAsksAndASaveMeetingAHeldFileChangesNothing) {
    const std::string before = ReadBytes("ZRPASSWD.DAT");
    // The answers are used up in the order they are queued: No goes to the Escape key, which must
    // leave the window and the typed text alone, and Yes goes to the Cancel click, which closes
    // it.
    ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
    ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
    Run<frmPasswords>("frmPasswords", [](frmPasswords& f) {
        User::Retype(f.Pwd[common::PwdPayroll], "new");
        User::Key(f, ui::vbKeyEscape);
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(f.Pwd[common::PwdPayroll].Text(), "new");
        User::Click(f.cmdCancel);
    });
    EXPECT_EQ(ui_.Messages().at(0).Title, "frmPasswords");
    EXPECT_EQ(ReadBytes("ZRPASSWD.DAT"), before);

    // Another copy holds the file (as at its start-up): the editor says so and stays open.
    int other = -1;
    // Lock::ReadWrite keeps other handles out until files::Close(other), even within the same
    // process. The handle is closed inside the dialog's script, so the first click on OK fails and
    // the second one succeeds.
    files::Open(common::DataDir + "ZRPASSWD.DAT", files::Mode::Random, files::Access::Read, files::Lock::ReadWrite, other, 252);
    ui_.ExpectMsgBox(ui::vbOK);
    Run<frmPasswords>("frmPasswords", [&](frmPasswords& f) {
        User::Retype(f.Pwd[common::PwdPayroll], "new");
        User::Click(f.cmdOK);
        EXPECT_TRUE(f.Visible());
        // After the failed save the old password must still be in force in memory, or this copy
        // would accept a password that the file does not hold.
        EXPECT_EQ(common::PasswordRec.Password[common::PwdPayroll], "Pay Me");
        files::Close(other);
        User::Click(f.cmdOK);
    });
    EXPECT_EQ(common::PasswordRec.Password[common::PwdPayroll], "new");
    EXPECT_EQ(ReadBytes("ZRPASSWD.DAT").substr(21 * common::PwdPayroll, 21), Slot("new"));
}

// Another process holds the password file while this one saves: nothing changes here, in
// memory or on disk, and the save goes through once the other lets go.
TEST_F(PasswordsTest, ASaveMeetingAFileHeldByAnotherProcessChangesNothing) {
    const std::string before = ReadBytes("ZRPASSWD.DAT");
    // Two pipes keep the processes in step without sleeping: through "held" the child reports that
    // it has the lock, and through "release" the parent tells it to let go.
    int held[2], release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child leaves by _exit on each path, so it never runs the rest of the test program or
        // flushes output buffers copied from the parent. Status 2 means the open failed, 1 a pipe
        // failed, and 0 the lock was held and released as planned.
        int fn = -1;
        try {
            files::Open(common::DataDir + "ZRPASSWD.DAT", files::Mode::Random, files::Access::Read,
                        files::Lock::ReadWrite, fn, 252);
        } catch (...) {
            _exit(2);
        }
        char c = 'h';
        if (write(held[1], &c, 1) != 1 || read(release[0], &c, 1) != 1) _exit(1);
        files::Close(fn);
        _exit(0);
    }
    char c;
    // Blocks until the child has the file open, so the first save is certain to meet the lock.
    ASSERT_EQ(read(held[0], &c, 1), 1);
    ui_.ExpectMsgBox(ui::vbOK);
    Run<frmPasswords>("frmPasswords", [&](frmPasswords& f) {
        User::Retype(f.Pwd[common::PwdSystem], "boss");
        User::Click(f.cmdOK);
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(common::PasswordRec.Password[common::PwdSystem], "");
        EXPECT_EQ(ReadBytes("ZRPASSWD.DAT"), before);
        ASSERT_EQ(write(release[1], "r", 1), 1);
        int status = 0;
        // Waiting for the child to end makes sure the lock is gone before OK is clicked again. The
        // exit status also confirms that it really held the file until told to release it.
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        User::Click(f.cmdOK);
    });
    EXPECT_EQ(common::PasswordRec.Password[common::PwdSystem], "boss");
    EXPECT_EQ(ReadBytes("ZRPASSWD.DAT").substr(21 * common::PwdSystem, 21), Slot("boss"));
    for (int fd : {held[0], held[1], release[0], release[1]}) close(fd);
}

// The prompt the guarded commands show: results 1, 2, 6 and 7.
TEST_F(PasswordsTest, ThePromptGivesOneTwoSixOrSeven) {
    // A password of blanks counts as none. No prompt is queued here, because the call is expected
    // to return without showing one.
    EXPECT_EQ(common::CheckGroupPassword("   ", "Edit"), common::PwdNone);
    // Outer blanks are ignored, so " top " is right; case counts, so "Top" is wrong; and leaving
    // with Escape is a cancel even though the text typed would have matched.
    const struct {
        const char* typed;
        bool ok;
        int16_t result;
    } cases[] = {{" top ", true, common::PwdRight}, {"Top", true, common::PwdWrong}, {"top", false, common::PwdCancelled}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The script must be queued before CheckGroupPassword is called, since that call shows the
        // prompt and returns only when it has been closed.
        ui_.ExpectModal<common::frmEnterPwd>("frmEnterPwd", [&](common::frmEnterPwd& f) {
            EXPECT_EQ(f.Caption, "Enter Security Password");
            EXPECT_EQ(f.Pwd.MaxLength, 20);
            EXPECT_EQ(f.MinimumWidth(), 3645);
            User::Type(f.Pwd, c.typed);
            if (c.ok) User::Key(f, ui::vbKeyF10);
            else User::Key(f, ui::vbKeyEscape);
        });
        EXPECT_EQ(common::CheckGroupPassword(common::PasswordRec.Password[common::PwdSecurity], "Security"), c.result);
    }
    // Closing the prompt by its close box must give the same result as Escape and never count as
    // an answer.
    ui_.ExpectModal<common::frmEnterPwd>("frmEnterPwd", [](common::frmEnterPwd& f) { User::CloseBox(f); });
    EXPECT_EQ(common::CheckGroupPassword("top", "Security"), common::PwdCancelled);
}

// ---- Disclaimer -------------------------------------------------------------------------------

class DisclaimerTest : public SettingsTest {};

TEST_F(DisclaimerTest, OpenEditSaveCyclesKeepOneLineEndAtTheFoot) {
    // One file covers three cases: outer blanks are trimmed, text after a NUL is dropped, and a
    // last line without a line end gets one. The NUL is added as a single char because a string
    // literal would be cut off at it.
    WriteBytes("disclaim.txt", std::string("  Not responsible for loss.  \r\nAll parts remain our") + '\0' +
                                   "junk property\r\nLast line");
    Run<frmWODisclaimer>("frmWODisclaimer", [](frmWODisclaimer& f) {
        EXPECT_EQ(f.Disclaimer.Text(), "Not responsible for loss.\r\nAll parts remain our\r\nLast line\r\n");
        EXPECT_FALSE(f.cmdSave.Enabled);
        EXPECT_FALSE(f.cmdReset.Enabled);
        EXPECT_EQ(f.cmdCancel.Caption, "Close");
        User::Key(f, ui::vbKeyF10); // nothing to save yet
        EXPECT_TRUE(f.Visible());
        User::Type(f.Disclaimer, "!");
        EXPECT_EQ(f.cmdCancel.Caption, "Cancel");
        User::Key(f, ui::vbKeyF2);  // Reset: back to the text read
        EXPECT_EQ(f.Disclaimer.Text(), "Not responsible for loss.\r\nAll parts remain our\r\nLast line\r\n");
        EXPECT_FALSE(f.cmdSave.Enabled);
        // The box ends in CR LF before this, so "Thank you" becomes a fourth line without a line
        // end of its own, and Save has to add one.
        f.Disclaimer.SetText(f.Disclaimer.Text() + "Thank you");
        User::Key(f, ui::vbKeyF10);
    });
    const std::string saved = "Not responsible for loss.\r\nAll parts remain our\r\nLast line\r\nThank you\r\n";
    EXPECT_EQ(ReadBytes("disclaim.txt"), saved);
    // Opened and saved again after an edit that changes nothing: the file does not grow.
    for (int cycle = 0; cycle < 2; ++cycle) {
        // Setting the same text still counts as a change and so enables Save. The text already
        // ends in CR LF, so nothing may be added, and a second round would show any growth adding
        // up.
        Run<frmWODisclaimer>("frmWODisclaimer", [&](frmWODisclaimer& f) {
            EXPECT_EQ(f.Disclaimer.Text(), saved);
            f.Disclaimer.SetText(saved);
            User::Click(f.cmdSave);
        });
        EXPECT_EQ(ReadBytes("disclaim.txt"), saved);
    }
    // An emptied box writes a single line end.
    Run<frmWODisclaimer>("frmWODisclaimer", [](frmWODisclaimer& f) {
        User::Retype(f.Disclaimer, "");
        User::Click(f.cmdSave);
    });
    EXPECT_EQ(ReadBytes("disclaim.txt"), "\r\n");
}

TEST_F(DisclaimerTest, DiscardAsksAndCloseWithoutChangesDoesNot) {
    WriteBytes("disclaim.txt", "Keep\r\n");
    ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
    ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
    Run<frmWODisclaimer>("frmWODisclaimer", [](frmWODisclaimer& f) {
        User::Type(f.Disclaimer, "x");
        User::Key(f, ui::vbKeyEscape);
        EXPECT_TRUE(f.Visible());
        User::Click(f.cmdCancel);
    });
    EXPECT_EQ(ui_.Messages().at(0).Title, "frmWODisclaimer");
    // No message is queued for this run, because closing an unchanged window must not ask
    // anything.
    Run<frmWODisclaimer>("frmWODisclaimer", [](frmWODisclaimer& f) { User::Click(f.cmdCancel); });
    EXPECT_EQ(ReadBytes("disclaim.txt"), "Keep\r\n");
}

TEST_F(DisclaimerTest, MissingEmptyAndLockedFilesAreReportedAndALockedOneNeverSavedOver) {
    // Missing: said so, the box starts empty, Save creates the file.
    ui_.ExpectMsgBox(ui::vbOK);
    // A missing file does not lock the box the way a held one does, so typing enables Save, and
    // saving writes "New text" with one line end added.
    Run<frmWODisclaimer>("frmWODisclaimer", [](frmWODisclaimer& f) {
        EXPECT_EQ(f.Disclaimer.Text(), "");
        User::Type(f.Disclaimer, "New text");
        User::Click(f.cmdSave);
    });
    EXPECT_NE(ui_.Messages().back().Prompt.find("disclaim.txt was not found"), std::string::npos);
    EXPECT_EQ(ReadBytes("disclaim.txt"), "New text\r\n");
    // Empty: said so.
    WriteBytes("disclaim.txt", "");
    ui_.ExpectMsgBox(ui::vbOK);
    // Cancel closes without a question, because loading an empty file leaves the window in its
    // unchanged state.
    Run<frmWODisclaimer>("frmWODisclaimer", [](frmWODisclaimer& f) { User::Click(f.cmdCancel); });
    EXPECT_NE(ui_.Messages().back().Prompt.find("is empty"), std::string::npos);
    // Locked at opening: said so, and nothing typed can be saved over it.
    WriteBytes("disclaim.txt", "Printed elsewhere\r\n");
    int other = -1;
    files::Open(common::DataDir + "disclaim.txt", files::Mode::Input, files::Access::Read, files::Lock::ReadWrite, other);
    ui_.ExpectMsgBox(ui::vbOK);
    Run<frmWODisclaimer>("frmWODisclaimer", [&](frmWODisclaimer& f) {
        // The lock is released while the window is open, so from here on only the state remembered
        // from opening can keep Save disabled. Without that memory, a box that never showed the
        // real text could replace it.
        files::Close(other);
        f.Disclaimer.SetText("overwrite");
        EXPECT_FALSE(f.cmdSave.Enabled);
        User::Key(f, ui::vbKeyF10);
        EXPECT_TRUE(f.Visible());
        // Setting the text from code marks the window as changed even though saving is refused, so
        // leaving it still asks.
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        User::Key(f, ui::vbKeyEscape);
    });
    EXPECT_EQ(ReadBytes("disclaim.txt"), "Printed elsewhere\r\n");
    // Locked at saving: said so, the dialog stays open and the file is unchanged.
    ui_.ExpectMsgBox(ui::vbOK);
    Run<frmWODisclaimer>("frmWODisclaimer", [&](frmWODisclaimer& f) {
        User::Type(f.Disclaimer, "more");
        // The lock is taken only after the window has opened, so loading succeeds and Save is the
        // step that meets it. The failed save leaves the button enabled, which lets the second
        // click go through once the file is closed.
        files::Open(common::DataDir + "disclaim.txt", files::Mode::Input, files::Access::Read, files::Lock::ReadWrite, other);
        User::Click(f.cmdSave);
        EXPECT_TRUE(f.Visible());
        files::Close(other);
        User::Click(f.cmdSave);
    });
    // The typed text stands at the front because the cursor is at the start of the box after
    // loading.
    EXPECT_EQ(ReadBytes("disclaim.txt"), "morePrinted elsewhere\r\n");
}

// ---- Checklist ---------------------------------------------------------------------------------

class ChecklistTest : public SettingsTest {
protected:
    // Remembers the three variables the tests change, with nullopt for one that was not set, so
    // TearDown can tell "unset" from "set to an empty string". EDITOR is removed so that a value
    // from the developer's machine cannot step in for VISUAL.
    void SetUp() override {
        SettingsTest::SetUp();
        for (const char* name : {"VISUAL", "EDITOR", "PATH"}) {
            const char* v = std::getenv(name);
            saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
        }
        unsetenv("EDITOR");
        WriteBytes("CHECKLST.TXT", "Brakes, front and rear\r\nTires\r\n");
        common::LoadCheckList();
    }
    // The environment and the checklist table belong to the whole process, so without this later
    // tests would inherit the fake editor or the useless PATH.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        common::CheckListTable.clear();
        SettingsTest::TearDown();
    }
    // A stand-in editor: notes its arguments and rewrites the file it is given.
    std::string Editor(const std::string& newText) {
        // newText becomes the format of the script's printf inside single quotes, so callers pass
        // "\\r\\n" and the shell turns it into CR LF. It must not contain a single quote or a
        // percent sign of its own.
        const std::string path = common::DataDir + "stand-in-editor";
        // The stream is a temporary, closed at the end of this statement, so the script is
        // complete on disk before it is made executable and run. It writes its arguments in angle
        // brackets, which keeps their number and limits visible.
        std::ofstream(path) << "#!/bin/sh\n"
                            << "for a in \"$@\"; do printf '<%s>' \"$a\"; done > \"" << common::DataDir << "args\"\n"
                            << "printf '" << newText << "' > \"$1\"\n";
        chmod(path.c_str(), 0700);
        return path;
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> texts;
        for (const auto& e : common::CheckListTable) texts.push_back(e.Text);
        return texts;
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The editor gets the file as one argument (no shell), is waited for, and the checklist is
// read again; the window comes back as it was and stays open for another edit.
TEST_F(ChecklistTest, TheEditedFileIsReadAgainAfterTheEditorEnds) {
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Brakes", "Tires"}));
    setenv("VISUAL", Editor("[Safety]\\r\\nWipers, both\\r\\n\\r\\nHorn\\r\\n").c_str(), 1);
    // A stand-in that returns at once looks like a hand-over to the desktop: the user is asked.
    ui_.ExpectMsgBox("Press OK when you have finished editing", ui::vbOK);
    Run<frmEditChklst>("frmEditChklst", [&](frmEditChklst& f) {
        EXPECT_EQ(f.cmdCancel.Caption, "Cancel");
        EXPECT_EQ(f.cmdEdit.ToolTipText, "Continue <F10>");
        // F10 starts the editor and returns only after it has ended and the message queued above
        // was answered, so the lines below see the finished state.
        User::Key(f, ui::vbKeyF10);
        EXPECT_EQ(f.WindowState(), ui::vbNormal);
        EXPECT_EQ(f.cmdCancel.Caption, "Close");
        EXPECT_EQ(f.ActiveControl(), &f.cmdCancel);
        EXPECT_TRUE(f.Visible());
        User::Key(f, ui::vbKeyEscape);
    });
    // Only the part before the comma is kept, so "Wipers, both" becomes "Wipers", and the empty
    // line between the entries is skipped.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"[Safety]", "Wipers", "Horn"}));
    // A single pair of brackets proves that the path arrived as exactly one argument.
    EXPECT_EQ(ReadBytes("args"), "<" + common::DataDir + "CHECKLST.TXT>");
}

// No editor at all: said so, and the checklist in memory stays; an emptied file leaves the
// entries of this running copy as they were.
TEST_F(ChecklistTest, NoEditorIsReportedAndAnEmptiedFileKeepsTheEntries) {
    // With EDITOR unset, VISUAL naming a file that does not exist and PATH leading nowhere, no
    // editor can be found by any of the three.
    setenv("VISUAL", (common::DataDir + "no-such-editor").c_str(), 1);
    setenv("PATH", (common::DataDir + "nothing-here").c_str(), 1);
    ui_.ExpectMsgBox(ui::vbOK);
    Run<frmEditChklst>("frmEditChklst", [](frmEditChklst& f) {
        User::Click(f.cmdEdit);
        // The caption stays "Cancel" after the failure; it turns to "Close" only once an edit has
        // gone through, as the test before this one shows.
        EXPECT_EQ(f.cmdCancel.Caption, "Cancel");
        User::Click(f.cmdCancel);
    });
    EXPECT_EQ(ui_.Messages().at(0).Title, "Edit Workorder Checklist");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Brakes", "Tires"}));

    // PATH still leads nowhere, which the script survives because it names /bin/sh in full and
    // needs only the printf built into the shell.
    setenv("VISUAL", Editor("").c_str(), 1);
    ui_.ExpectMsgBox("Press OK when you have finished editing", ui::vbOK);
    Run<frmEditChklst>("frmEditChklst", [](frmEditChklst& f) {
        User::Click(f.cmdEdit);
        User::Click(f.cmdCancel);
    });
    // Printing nothing still truncates the file through the redirection, so the entries compared
    // next can only be the ones already in memory.
    EXPECT_EQ(ReadBytes("CHECKLST.TXT"), "");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Brakes", "Tires"}));
}

} // namespace
} // namespace settings::test
