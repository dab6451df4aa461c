// payroll/frmPRConstants_test.cpp -- the payroll constants and withholding allowance
// dialogs: shown from memory, written over the record as it stands on disk.
#include "payroll/frmPRConstants.h"
#include "payroll/frmPRWHConstants.h"

#include <sys/wait.h>
#include <unistd.h>

#include "payroll/PayrollTestFixture.h"

namespace payroll::test {
namespace {

using ui::User;

// Drives the two constants dialogs through simulated typing, clicks and keys, then decodes the tax
// file to see what was written. SetUp gives memory and disk the same known record. A test
// registers its modal handler first, and Show then runs it while the dialog is open. ChangeOnDisk
// alters the file behind an open dialog, which makes the record in memory stale and shows whether
// OK merges into the disk copy or overwrites it.
class PRConstantsTest : public PayrollWindowTest {
protected:
    // The base fixture is set up first, then the tax record is zeroed so that leftovers from
    // another test cannot show. Fields not named here, such as medicare_percent, therefore start
    // at 0.
    void SetUp() override {
        PayrollWindowTest::SetUp();
        common::TaxRecord& t = common::SysRec.tax_record;
        t = {};
        t.fica_percent = 76500;
        t.fica_wage_base = 9000000;
        // Element 0 has no box in the allowance dialog; its 7 is there to show that the dialog
        // leaves it alone. Elements 1 to 8 are the ones shown.
        t.state_allowance = {7, 5000, 10000, 10833, 21667, 65000, 130000, 260000, 1000};
        // This and the local value below mark blocks that an edit of the state block must not
        // touch.
        t.federal_allowance[3] = 4242;
        t.local_allowance[0] = 99;
        t.savings_is_401K = 1;
        WriteSystem();
    }
    // Writes both files from memory, the tax record going into a file of its own as well. The
    // tests read that second file back.
    void WriteSystem() const {
        WriteBytes("ZRSYSTEM.DAT", common::EncodeSysRec(common::SysRec));
        WriteBytes("ZRSYSTAX.DAT", common::EncodeTaxRec(common::SysRec.tax_record));
    }
    common::TaxRecord OnDisk() const { return common::DecodeTaxRec(ReadBytes("ZRSYSTAX.DAT")); }
    // Another workstation's change straight into the file.
    void ChangeOnDisk(const std::function<void(common::TaxRecord&)>& change) const {
        // Works on a decoded copy and leaves common::SysRec as it was, so the open dialog still
        // holds the old figures.
        common::TaxRecord t = OnDisk();
        change(t);
        WriteBytes("ZRSYSTAX.DAT", common::EncodeTaxRec(t));
    }
};

// Checks the scaling both ways and the merge with a change made on disk while the dialog is open.
TEST_F(PRConstantsTest, RatesAndBasesAreShownScaledAndOKKeepsWhatOthersChanged) {
    frmPRConstants f;
    ui_.ExpectModal<frmPRConstants>("frmPRConstants", [this](frmPRConstants& w) {
        EXPECT_EQ(w.fica_percent.Text(), "7.6500");
        EXPECT_EQ(w.fica_wage_base.Text(), "90000.00");
        EXPECT_EQ(w.medicare_percent.Text(), "0.0000");
        EXPECT_EQ(w.savings_is_401K.Text(), "Yes");
        // A rate is stored times 10000, so 12.5 becomes 125000.
        User::Retype(w.medicare_percent, "12.5");
        // An emptied box counts as zero and is not refused.
        User::Retype(w.fica_wage_base, "");
        User::Retype(w.futa_wage_base, "1,234.00");      // a thousands comma reads whole
        User::Retype(w.suta_wage_base, "0.125");          // half a cent: to even, 12
        User::Retype(w.sit_wage_base, "0.375");           // 37.5 cents: 38
        User::Pick(w.savings_is_401K, 0);
        ChangeOnDisk([](common::TaxRecord& t) { t.federal_allowance[3] = 777; });
        User::Key(w, ui::vbKeyF10);
    });
    f.Show(ui::vbModal);
    const common::TaxRecord t = OnDisk();
    EXPECT_EQ(t.fica_percent, 76500);
    EXPECT_EQ(t.fica_wage_base, 0);
    EXPECT_EQ(t.medicare_percent, 125000);
    EXPECT_EQ(t.futa_wage_base, 123400);
    EXPECT_EQ(t.suta_wage_base, 12);
    EXPECT_EQ(t.sit_wage_base, 38);
    EXPECT_EQ(t.savings_is_401K, 0);
    EXPECT_EQ(t.federal_allowance[3], 777);   // another workstation's allowance stays
    EXPECT_EQ(t.state_allowance[2], 10000);
    f.Unload();
}

// Compares the file's bytes before and after, so even a rewrite that altered one unrelated field
// would show.
TEST_F(PRConstantsTest, CancelAndTooLargeAFigureWriteNothing) {
    const std::string before = ReadBytes("ZRSYSTAX.DAT");
    frmPRConstants f;
    ui_.ExpectModal<frmPRConstants>("frmPRConstants", [this](frmPRConstants& w) {
        User::Retype(w.fica_wage_base, "30000000");   // 3e9 cents
        ui_.ExpectMsgBox("The amount is too large.", ui::vbOK);
        User::Click(w.OKButton);
        // The refusal must leave the dialog open, which is why Esc is still needed to end the
        // modal loop.
        EXPECT_TRUE(w.Visible());
        User::Key(w, ui::vbKeyEscape);
    });
    f.Show(ui::vbModal);
    f.Unload();
    EXPECT_EQ(ReadBytes("ZRSYSTAX.DAT"), before);
}

// Covers the shift between boxes and elements, the check on leaving a box, and the merge on OK.
TEST_F(PRConstantsTest, TheAllowancesOfOneBlockAreEditedAndTheRestStaysAsOnDisk) {
    frmPRWHConstants f;
    f.WHType = "State";
    f.Caption = "State Withholding Constants";
    ui_.ExpectModal<frmPRWHConstants>("frmPRWHConstants", [this](frmPRWHConstants& w) {
        // Cents from elements 1 to 8: 10833 shows as "108.33", and the 7 in element 0 does not
        // appear.
        const char* shown[] = {"50.00", "100.00", "108.33", "216.67", "650.00", "1300.00", "2600.00", "10.00"};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(w.allowance(i).Text(), shown[i]) << i;
        User::Focus(w.allowance(7));
        User::Retype(w.allowance(7), "12a");
        ui_.ExpectMsgBox("Invalid Amount!", ui::vbOK);
        // Focus reports failure because the box's Validate handler cancels the move while "12a"
        // stands in it.
        EXPECT_FALSE(User::Focus(w.allowance(0)));
        EXPECT_EQ(ui_.Messages().back().Title, "State Withholding Constants");
        User::Retype(w.allowance(7), "2.5");
        User::Retype(w.allowance(1), "");
        ChangeOnDisk([](common::TaxRecord& t) {
            t.fica_percent = 1;            // another workstation's rate
            t.state_allowance[0] = 3;      // element 0 has no row
        });
        User::Key(w, ui::vbKeyF10);
    });
    f.Show(ui::vbModal);
    f.Unload();
    const common::TaxRecord t = OnDisk();
    // Element 0 is the 3 written on disk meanwhile, element 2 is 0 from the emptied box 1, and
    // element 8 is 250 from "2.5" in box 7. The others keep their first values.
    EXPECT_EQ(t.state_allowance, (std::array<int32_t, 9>{3, 5000, 0, 10833, 21667, 65000, 130000, 260000, 250}));
    EXPECT_EQ(t.federal_allowance[3], 4242);
    EXPECT_EQ(t.local_allowance[0], 99);
    EXPECT_EQ(t.fica_percent, 1);
}

// The one message expected here belongs to F10; Esc must get past the same bad text without a
// check.
TEST_F(PRConstantsTest, EscLeavesEvenAnInvalidAmountAndWritesNothing) {
    const std::string before = ReadBytes("ZRSYSTAX.DAT");
    frmPRWHConstants f;
    f.WHType = "Federal";
    ui_.ExpectModal<frmPRWHConstants>("frmPRWHConstants", [this](frmPRWHConstants& w) {
        User::Focus(w.allowance(0));
        User::Retype(w.allowance(0), "1.2.3");
        ui_.ExpectMsgBox("Invalid Amount!", ui::vbOK);
        User::Key(w, ui::vbKeyF10);   // OK checks every box before the files are held
        User::Key(w, ui::vbKeyEscape);
    });
    f.Show(ui::vbModal);
    f.Unload();
    EXPECT_EQ(ReadBytes("ZRSYSTAX.DAT"), before);
}

// Two processes save different fields of the same record in turn. If either wrote back its old
// copy of the other's field, the last value of that field could be lost.
TEST_F(PRConstantsTest, AnAllowanceSavedByOneWorkstationSurvivesTheOthersRates) {
    constexpr int Rounds = 20;
    std::vector<pid_t> children;
    for (int c = 0; c < 2; ++c) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            int code = 0;
            try {
                os::UseSystemClock();
                common::LogFileNum = -1;
                // Queues plenty of Retry answers, so that a child that meets a message box while
                // both compete for the files tries again.
                for (int k = 0; k < 1000; ++k) ui_.ExpectMsgBox(ui::vbRetry);
                for (int k = 1; k <= Rounds; ++k) {
                    usleep(15000);
                    if (c == 0) {
                        frmPRWHConstants w;
                        w.WHType = "Local";
                        w.Load();
                        // Box 0 is element 1 of the local block, and k dollars are stored as k *
                        // 100 cents.
                        w.allowance(0).SetText(std::to_string(k));
                        w.OKButton_Click();
                        w.Unload();
                    } else {
                        frmPRConstants w;
                        w.Load();   // the allowances in memory are old by now
                        w.fica_percent.SetText(std::to_string(k));
                        w.OKButton_Click();
                        w.Unload();
                    }
                }
            } catch (...) {
                // An exception must not travel up into the child's copy of the test runner, so it
                // becomes an exit code that the parent checks.
                code = 9;
            }
            // _exit ends the child at once, without running the exit handlers and static
            // destructors it inherited from the parent.
            _exit(code);
        }
        children.push_back(pid);
    }
    // Both children must have ended before the file is read, or the final values might not be
    // there yet.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const common::TaxRecord t = OnDisk();
    // The last round decides: 20 * 100 = 2000 cents here and 20 * 10000 = 200000 for the rate.
    EXPECT_EQ(t.local_allowance[1], Rounds * 100);
    EXPECT_EQ(t.fica_percent, Rounds * 10000);
}

} // namespace
} // namespace payroll::test
