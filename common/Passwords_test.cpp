// Area passwords: the file and the prompt.
#include <gtest/gtest.h>

#include "platform/ui/User.h"
#include "common/Passwords.h"
#include "common/TestSupport.h"
#include "common/frmEnterPwd.h"

using namespace common;

namespace {

// Drives the password prompt with a scripted operator and takes ZRPASSWD.DAT through save, load
// and a lock held elsewhere. Answer only queues what the operator will do, so it comes before the
// CheckGroupPassword call that opens the form. The file tests work on the global PasswordRec,
// which the fixture blanks before each test.
class ShellPasswordsTest : public common::test::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        // LoadPasswords leaves PasswordRec alone when the file is missing or empty, so values from
        // an earlier test would otherwise show through.
        PasswordRec = PasswordRecord{};
    }
    // The operator types `text` into the prompt and leaves it with OK (or Cancel).
    void Answer(const std::string& text, bool ok = true) {
        // The handler runs after Answer has returned, so `text` and `ok` are captured by value.
        ui_.ExpectModal<frmEnterPwd>("frmEnterPwd", [this, text, ok](frmEnterPwd& f) {
            caption_ = f.Caption;
            ui::User::Type(f.Pwd, text);
            ui::User::Click(ok ? f.cmdOK : f.cmdCancel);
        });
    }
    std::string caption_;
};

} // namespace

TEST_F(ShellPasswordsTest, BlankPasswordsNeedNoPrompt) {
    // NULs, blanks, a mix of both and no text at all trim to an empty password.
    for (std::string stored : {std::string(21, '\0'), std::string(21, ' '),
                               std::string("   ") + std::string(18, '\0'), std::string()}) {
        EXPECT_EQ(CheckGroupPassword(stored, "Workorders"), PwdNone);
    }
    EXPECT_TRUE(ui_.ModalForms().empty());
}

TEST_F(ShellPasswordsTest, PromptResults) {
    // Blanks around the typed text are dropped, but the inner blank and the case of letters count.
    // Cancel wins even over the right password.
    struct Case {
        const char* typed;
        bool ok;
        int16_t result;
    } cases[] = {
        {"Se cret", true, PwdRight},  {"  Se cret  ", true, PwdRight}, {"se cret", true, PwdWrong},
        {"Secret", true, PwdWrong},   {"Se cret", false, PwdCancelled},
    };
    // Padded with 14 NULs to the 21 bytes of a slot, as it would lie in the file.
    const std::string stored = std::string("Se cret") + std::string(14, '\0');
    for (const Case& c : cases) {
        Answer(c.typed, c.ok);
        EXPECT_EQ(CheckGroupPassword(stored, "Customer/Vehicle"), c.result) << c.typed;
        EXPECT_EQ(caption_, "Enter Customer/Vehicle Password");
    }
    EXPECT_TRUE(ui_.Messages().empty()); // a wrong password shows nothing
}

TEST_F(ShellPasswordsTest, F10InThePromptIsOk) {
    ui_.ExpectModal<frmEnterPwd>("frmEnterPwd", [](frmEnterPwd& f) {
        ui::User::Type(f.Pwd, "pw");
        // The key goes to the form, not to the text box.
        ui::User::Key(f, ui::vbKeyF10);
    });
    EXPECT_EQ(CheckGroupPassword("pw", "Payroll"), PwdRight);
}

TEST_F(ShellPasswordsTest, SaveAndLoadKeepTheLayoutOfTheFile) {
    PasswordRec.Password[PwdPayroll] = "payme";
    PasswordRec.Password[PwdSecurity] = "top secret";
    SavePasswords();
    const std::string bytes = ReadBytes("ZRPASSWD.DAT");
    ASSERT_EQ(bytes.size(), 252u);
    // Slot 7 starts at byte 147: five characters, then 16 NULs.
    EXPECT_EQ(bytes.substr(21 * 7, 21), std::string("payme") + std::string(16, '\0'));

    // Blanked so that the values checked below can come only from the file.
    PasswordRec = PasswordRecord{};
    LoadPasswords();
    EXPECT_EQ(PasswordRec.Password[PwdPayroll], "payme");
    EXPECT_EQ(PasswordRec.Password[PwdSecurity], "top secret");
    EXPECT_EQ(PasswordRec.Password[PwdWorkorders], "");
}

TEST_F(ShellPasswordsTest, EmptyOrMissingFileLeavesEveryAreaOpen) {
    LoadPasswords();
    WriteBytes("ZRPASSWD.DAT", "");
    LoadPasswords();
    for (const std::string& p : PasswordRec.Password) EXPECT_EQ(p, "");
}

TEST_F(ShellPasswordsTest, LoaderWaitsForAnotherCopyThenAsks) {
    WriteBytes("ZRPASSWD.DAT", std::string(252, '\0'));
    int other = -1;
    // This handle plays the other workstation: its lock keeps the loader's open from succeeding.
    files::Open(Path("ZRPASSWD.DAT"), files::Mode::Binary, files::Access::ReadWrite,
                files::Lock::ReadWrite, other);
    const int64_t start = os::ClockMs();
    ui_.ExpectMsgBox([&](const ui::Message& m) {
        EXPECT_EQ(m.Prompt, "ZRPASSWD.DAT locked by another user.\r\n"
                            "Click OK to try again, or CANCEL to exit.");
        EXPECT_EQ(m.Title, "LoadPasswords Error 70: Permission denied");
        // The loader retries for about two seconds before it troubles the operator.
        EXPECT_GE(os::ClockMs() - start, 1900);
        // Cancel makes the loader raise error 70 to its caller.
        return ui::vbCancel;
    });
    try {
        LoadPasswords();
        FAIL();
    } catch (const basic::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 70);
    }

    // Released while the loader waits: it goes on without asking.
    os::SetClockAdvanceHook([&](int64_t, int64_t) { files::Close(other); });
    LoadPasswords();
    // The hook refers to the local `other`, so it must be gone before the test returns.
    os::SetClockAdvanceHook(nullptr);
    // Still the one message from the first half: the second load asked nothing.
    EXPECT_EQ(ui_.Messages().size(), 1u);
}
