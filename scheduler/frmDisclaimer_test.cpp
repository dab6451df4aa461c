// The estimate disclaimer editor by a scripted operator, the file's bytes after each save,
// and a second process printing while it saves.
#include "scheduler/frmDisclaimer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/files/Files.h"
#include "platform/os/Clock.h"
#include "platform/ui/User.h"
#include "testing/FileBytes.h"
#include "scheduler/SchedTestFixture.h"
#include "scheduler/rptEstimate.h"

namespace scheduler::test {
namespace {

using ui::User;

class DisclaimerEditorTest : public SchedTest {
protected:
    // Shows a new editor with the operator's script, as the menu command does.
    bool Run(const std::function<void(frmDisclaimer&)>& script) {
        ui_.ExpectModal("frmDisclaimer", [&](ui::Form& f) { script(static_cast<frmDisclaimer&>(f)); });
        frmDisclaimer form;
        form.Show(ui::vbModal);
        const bool saved = form.Saved;
        form.Unload();
        return saved;
    }
    void Write(const std::string& name, const std::string& bytes) { testsupport::WriteFileBytes(Path(name), bytes); }
    std::string Read(const std::string& name) { return testsupport::ReadFileBytes(Path(name)); }
    bool Exists(const std::string& name) { return files::FileExists(Path(name)); }
};

TEST_F(DisclaimerEditorTest, StartsFromTheWorkOrderDisclaimerAndSavesItsOwnFile) {
    Write("DISCLAIM.TXT", "  Not responsible for loss.  \r\nParts remain ours" + std::string(1, '\0') + "junk\r\n");
    // Close without a change writes nothing and asks nothing.
    EXPECT_FALSE(Run([](frmDisclaimer& f) {
        EXPECT_EQ(f.txtDisclaimer.Text(), "Not responsible for loss.\r\nParts remain ours\r\n");
        EXPECT_EQ(f.cmdCancel.Caption, "Close");
        EXPECT_FALSE(f.cmdSave.Enabled);
        EXPECT_FALSE(f.cmdReset.Enabled);
        User::Key(f, ui::vbKeyF10);   // nothing to save
        User::Key(f, ui::vbKeyF2);    // nothing to reset
        EXPECT_TRUE(f.Visible());
        User::Key(f, ui::vbKeyEscape);
    }));
    EXPECT_FALSE(Exists("DISC_EST.TXT"));
    EXPECT_TRUE(ui_.Messages().empty());
    // Save creates DISC_EST.TXT; DISCLAIM.TXT stays as it was.
    EXPECT_TRUE(Run([](frmDisclaimer& f) {
        User::Type(f.txtDisclaimer, "Estimates hold 30 days.");
        EXPECT_EQ(f.cmdCancel.Caption, "Cancel");
        User::Key(f, ui::vbKeyF10);
    }));
    EXPECT_EQ(Read("DISC_EST.TXT"), "Estimates hold 30 days.Not responsible for loss.\r\nParts remain ours\r\n");
    EXPECT_EQ(Read("DISCLAIM.TXT").substr(0, 30), "  Not responsible for loss.  \r");
    // From now on the editor shows its own file.
    Run([](frmDisclaimer& f) {
        EXPECT_EQ(f.txtDisclaimer.Text().substr(0, 23), "Estimates hold 30 days.");
        User::Click(f.cmdCancel);
    });
}

TEST_F(DisclaimerEditorTest, SavingAnUnchangedTextAddsNoEmptyLine) {
    Write("DISC_EST.TXT", "A\r\nB");
    for (int cycle = 0; cycle < 3; ++cycle) {
        Run([](frmDisclaimer& f) {
            EXPECT_EQ(f.txtDisclaimer.Text(), "A\r\nB\r\n");
            f.txtDisclaimer.SetText(f.txtDisclaimer.Text());   // a change that leaves the text as it was
            EXPECT_TRUE(f.cmdSave.Enabled);
            User::Click(f.cmdSave);
        });
        EXPECT_EQ(Read("DISC_EST.TXT"), "A\r\nB\r\n") << cycle;
    }
}

TEST_F(DisclaimerEditorTest, TypingAndDeletingStillAsksAndResetPutsTheTextBack) {
    Write("DISC_EST.TXT", "Keep\r\n");
    ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
    ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
    EXPECT_FALSE(Run([](frmDisclaimer& f) {
        User::Type(f.txtDisclaimer, "x");
        f.txtDisclaimer.SetText("Keep\r\n");
        EXPECT_EQ(f.cmdCancel.Caption, "Cancel");
        User::Key(f, ui::vbKeyEscape);   // No: stays open with the text
        EXPECT_TRUE(f.Visible());
        User::Retype(f.txtDisclaimer, "Other");
        User::Key(f, ui::vbKeyF2);
        EXPECT_EQ(f.txtDisclaimer.Text(), "Keep\r\n");
        EXPECT_EQ(f.cmdCancel.Caption, "Close");
        EXPECT_FALSE(f.cmdSave.Enabled);
        User::Type(f.txtDisclaimer, "y");
        User::Click(f.cmdCancel);        // Yes: closes, nothing written
    }));
    EXPECT_EQ(ui_.Messages().at(0).Title, "frmDisclaimer");
    EXPECT_EQ(Read("DISC_EST.TXT"), "Keep\r\n");
}

TEST_F(DisclaimerEditorTest, NeitherFileOrAnEmptyOneIsToldAndStartsEmpty) {
    files::Kill(Path("DISCLAIM.TXT"));
    ui_.ExpectMsgBox(ui::vbOK);
    EXPECT_TRUE(Run([](frmDisclaimer& f) {
        EXPECT_EQ(f.txtDisclaimer.Text(), "");
        User::Type(f.txtDisclaimer, "First text");
        User::Click(f.cmdSave);
    }));
    EXPECT_NE(ui_.Messages().back().Prompt.find("neither DISC_EST.TXT nor DISCLAIM.TXT"), std::string::npos);
    EXPECT_EQ(Read("DISC_EST.TXT"), "First text\r\n");
    EXPECT_FALSE(Exists("DISCLAIM.TXT"));
    Write("DISC_EST.TXT", "");
    ui_.ExpectMsgBox(ui::vbOK);
    Run([](frmDisclaimer& f) { User::Click(f.cmdCancel); });
    EXPECT_NE(ui_.Messages().back().Prompt.find("is empty"), std::string::npos);
}

TEST_F(DisclaimerEditorTest, AHoldAtLoadingOrSavingLosesNothing) {
    Write("DISC_EST.TXT", "Printed elsewhere\r\n");
    int other = -1;
    files::Open(Path("DISC_EST.TXT"), files::Mode::Input, files::Access::Read, files::Lock::ReadWrite, other);
    ui_.ExpectMsgBox(ui::vbOK);
    Run([&](frmDisclaimer& f) {
        files::Close(other);
        EXPECT_NE(ui_.Messages().back().Prompt.find("could not be read"), std::string::npos);
        f.txtDisclaimer.SetText("overwrite");
        EXPECT_FALSE(f.cmdSave.Enabled);   // never saved over what it could not read
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        User::Key(f, ui::vbKeyEscape);
    });
    EXPECT_EQ(Read("DISC_EST.TXT"), "Printed elsewhere\r\n");
    ui_.ExpectMsgBox(ui::vbOK);
    EXPECT_TRUE(Run([&](frmDisclaimer& f) {
        User::Type(f.txtDisclaimer, "More ");
        files::Open(Path("DISC_EST.TXT"), files::Mode::Input, files::Access::Read, files::Lock::ReadWrite, other);
        User::Click(f.cmdSave);
        EXPECT_TRUE(f.Visible());   // told, and the edit is still there
        EXPECT_EQ(f.txtDisclaimer.Text(), "More Printed elsewhere\r\n");
        files::Close(other);
        User::Click(f.cmdSave);
    }));
    EXPECT_NE(ui_.Messages().back().Prompt.find("could not be saved"), std::string::npos);
    EXPECT_EQ(Read("DISC_EST.TXT"), "More Printed elsewhere\r\n");
}

TEST_F(DisclaimerEditorTest, TheWindowKeepsItsSmallestSizeAndItsButtonsAboveTheFoot) {
    Write("DISC_EST.TXT", "x\r\n");
    Run([](frmDisclaimer& f) {
        EXPECT_EQ(f.txtDisclaimer.ToolTipText, "Will print as shown.");
        EXPECT_EQ(f.cmdSave.ToolTipText, "Save <F10>");
        EXPECT_EQ(f.cmdReset.ToolTipText, "Reset <F2>");
        User::Resize(f, 6000, 2000);
        EXPECT_EQ(f.Width(), 9030);
        EXPECT_EQ(f.Height(), 3450);
        User::Resize(f, 12000, 6000);
        EXPECT_EQ(f.txtDisclaimer.Width, 12000 - 375);
        EXPECT_EQ(f.txtDisclaimer.Height, 6000 - 1155);
        for (const ui::Control* c : std::initializer_list<const ui::Control*>{&f.cmdSave, &f.cmdCancel, &f.cmdReset,
                                                                             &f.lblNote})
            EXPECT_EQ(c->Top, 6000 - 930);
        EXPECT_EQ(f.lblNote.Left, 3000);
        User::Click(f.cmdCancel);
    });
}

// Another workstation prints estimates while this one saves the disclaimer again and again:
// every print reads the whole old or the whole new text.
TEST_F(DisclaimerEditorTest, APrintMeanwhileReadsTheWholeOldOrNewText) {
    const std::string oldText = "Old disclaimer\r\n";
    const std::string newText = std::string(3000, 'n') + "\r\nSecond line of the new one\r\n";
    Write("DISC_EST.TXT", oldText);
    os::UseSystemClock();   // the waits for each other's hold are real ones here
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int status = 0;
        for (int i = 0; i < 150 && status == 0; ++i) {
            const std::string text = EstimateDisclaimerText();
            if (text.empty()) status = 2;   // gave up waiting
            else if (text != "Old disclaimer" && text != std::string(3000, 'n') + "\r\nSecond line of the new one")
                status = 1;
        }
        _exit(status);
    }
    frmDisclaimer form;
    form.Load();
    for (int i = 0; i < 40; ++i) {
        form.txtDisclaimer.SetText(i % 2 ? oldText : newText);
        const auto start = std::chrono::steady_clock::now();
        form.cmdSave.Click();
        // The file is left free as long as the save held it, however slow a loaded machine
        // makes the hold: the prints must get in between, not win a race.
        std::this_thread::sleep_for(std::chrono::steady_clock::now() - start);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    form.Unload();
    EXPECT_EQ(Read("DISC_EST.TXT"), oldText);
}

} // namespace
} // namespace scheduler::test
