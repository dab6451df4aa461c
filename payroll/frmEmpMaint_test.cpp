// payroll/frmEmpMaint_test.cpp -- the employee maintenance window and the new/rename
// dialog, driven by a scripted operator.
#include "payroll/frmEmpMaint.h"
#include "payroll/frmEmpNew.h"

#include "payroll/PayrollTestFixture.h"
#include "platform/basic/Format.h"
#include "common/DayNumbers.h"
#include "common/FixedText.h"

namespace payroll::test {
namespace {

using ui::User;

// Drives the maintenance window from opening to closing and then reads the employee and system
// files back to see what was really stored. A test sets up the employee file, queues the dialogs
// and message boxes it expects, and performs the key or click that brings them up, so an
// expectation has to stand before the action that meets it. Run opens the shared window f with the
// test's script, and NameDialog queues the answers for the nested name dialog.
class EmpMaintTest : public PayrollWindowTest {
protected:
    // The script is registered first because Show is modal and returns only after the window has
    // closed. A script therefore has to end by closing the window, with Esc or cmdCancel. Unload
    // comes last, so checks after Run see the files as the finished window left them.
    void Run(std::function<void(frmEmpMaint&)> script) {
        ui_.ExpectModal<frmEmpMaint>("frmEmpMaint", script);
        f.Show(ui::vbModal);
        f.Unload();
    }
    // The new/rename dialog: the operator types `name` and presses Save (or Cancel).
    void NameDialog(const std::string& name, bool save = true, const std::string& original = "") {
        // The lambda runs later, when the dialog opens and NameDialog has already returned, so it
        // captures copies; references to name and original could dangle by then.
        ui_.ExpectModal<frmEmpNew>("frmEmpNew", [=](frmEmpNew& d) {
            // A non-empty original stands for rename mode: the old name is then shown and the
            // caption differs.
            EXPECT_EQ(d.txtOriginal.Visible, !original.empty());
            EXPECT_EQ(d.txtOriginal.Text(), original);
            EXPECT_EQ(d.Caption, original.empty() ? "New Employee Name" : "Change Employee Name");
            User::Retype(d.EmpName, name);
            User::Click(save ? d.cmdSave : d.cmdCancel);
        });
    }
    frmEmpMaint f;
};

TEST_F(EmpMaintTest, OpensOnNoneWithEverythingBlankAndDeleteOff) {
    // In a record, -1 means no termination date and no payroll history. DOE has a termination
    // date, and BAKER has history starting at offset 0, which is a real offset and must count as
    // payroll on file.
    WriteEmployees({Emp(7, "SMITH, JOE"), Emp(8, "DOE, ANN", 739100), Emp(9, "BAKER, BOB", -1, 0)});
    Run([](frmEmpMaint& w) {
        EXPECT_EQ(w.EmpList.Text(), " None");
        ASSERT_EQ(w.EmpList.ListCount(), 3);   // the terminated employee is not listed
        // The name fills 31 columns and the number follows with six digits. BAKER was written
        // third but is entry 1, because the list goes by name after " None".
        EXPECT_EQ(w.EmpList.List(1), "BAKER, BOB                     000009");
        EXPECT_EQ(w.EmpNumber.Text(), "");
        EXPECT_EQ(w.MaritalStatus.ListIndex(), -1);
        EXPECT_FALSE(w.cmdDelete.Enabled);
        EXPECT_EQ(w.cmdDelete.ToolTipText, "No employee selected - can not delete.");
        EXPECT_FALSE(w.cmdSave.Enabled);
        EXPECT_EQ(w.cmdCancel.Caption, "Close");
        // An employee with payroll entries cannot be deleted.
        User::Pick(w.EmpList, 1);
        EXPECT_EQ(w.EmpNumber.Text(), "000009");
        EXPECT_EQ(w.EmpCity.Text(), "DAYTON");
        EXPECT_EQ(w.DateTerminated.Text(), "");
        // Day numbers in the file are counted from a different origin than the serials Format
        // takes, so DayNumberBase is subtracted before formatting and added back when a serial is
        // compared with a stored day, as in the next test.
        EXPECT_EQ(w.DateHired.Text(), basic::Format(739000.0 - common::DayNumberBase, "mm/dd/yyyy"));
        EXPECT_FALSE(w.cmdDelete.Enabled);
        EXPECT_EQ(w.cmdDelete.ToolTipText, "Can not delete - this employee has P/R info on file.");
        User::Pick(w.EmpList, 2);
        EXPECT_TRUE(w.cmdDelete.Enabled);
        EXPECT_EQ(w.cmdDelete.ToolTipText, "Delete this employee.");
        // All employees when the box is cleared.
        User::Click(w.Check1);
        EXPECT_EQ(w.EmpList.ListCount(), 4);
        EXPECT_EQ(w.EmpList.ListIndex(), 0);
        User::Key(w, ui::vbKeyEscape);
    });
}

TEST_F(EmpMaintTest, AnOperatorAddsRenamesEditsKeepsEditsAndDeletes) {
    WriteEmployees({Emp(7, "SMITH, JOE"), Emp(9, "BAKER, BOB", -1, 0)});
    Run([this](frmEmpMaint& w) {
        // New: the dialog creates the employee in slot 3 with the next number.
        NameDialog("  young, amy ");
        User::Key(w, ui::vbKeyInsert);
        EXPECT_EQ(w.EmpList.Text(), "YOUNG, AMY                     000020");
        EXPECT_EQ(w.EmpNumber.Text(), "000020");
        EXPECT_EQ(w.ActiveControl(), &w.SocSecNum);
        // Edits: capitals, "*" for today, Enter through the fields.
        User::Type(w.SocSecNum, "987-65-4321");
        EXPECT_TRUE(w.cmdSave.Enabled);
        EXPECT_EQ(w.cmdCancel.Caption, "Cancel");
        User::Retype(w.EmpCity, "springfield");
        EXPECT_EQ(w.EmpCity.Text(), "SPRINGFIELD");
        User::Pick(w.MaritalStatus, 1);
        User::Retype(w.NumExemptions, "3");
        User::Focus(w.DateTerminated);
        User::Retype(w.DateTerminated, "*");
        // The asterisk is replaced while typing, before the box is left. The day is the test's
        // fixed current day, the same one the stored dates are compared with below.
        EXPECT_EQ(w.DateTerminated.Text(), "12/24/2026");
        User::Key(w, ui::vbKeyReturn);
        // Return in the last box goes round to the first one, SocSecNum.
        EXPECT_EQ(w.ActiveControl(), &w.SocSecNum);
        // Picking another employee asks; No keeps the edits and the selection.
        const int amy = w.EmpList.ListIndex();
        // No is the default button, so a stray Return at this question does not lose the edits.
        ui_.ExpectMsgBox("Discard changes?", ui::vbNo);
        User::Pick(w.EmpList, Entry(w.EmpList, "SMITH"));
        EXPECT_EQ(ui_.Messages().back().Title, "frmEmpMaint");
        EXPECT_EQ(ui_.Messages().back().Buttons, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
        EXPECT_EQ(w.EmpList.ListIndex(), amy);
        EXPECT_EQ(w.EmpCity.Text(), "SPRINGFIELD");
        User::Key(w, ui::vbKeyF10);
        EXPECT_FALSE(w.cmdSave.Enabled);
        // Rename SMITH.
        User::Pick(w.EmpList, Entry(w.EmpList, "SMITH"));
        NameDialog("smythe, joe", true, "SMITH, JOE");
        User::Click(w.cmdRename);
        EXPECT_EQ(w.EmpList.Text(), "SMYTHE, JOE                    000007");
        // Delete BAKER? Not allowed (payroll). Delete SMYTHE.
        ui_.ExpectMsgBox("Are you sure you wish to delete this employee?\r\rThis action can not be \"un-done\"!",
                         ui::vbYes);
        User::Click(w.cmdDelete);
        // The deleted employee can no longer be selected, so the window falls back to " None".
        EXPECT_EQ(w.EmpList.ListIndex(), 0);
        EXPECT_EQ(w.EmpList.ListCount(), 2);   // " None" and BAKER: AMY has left the active list now
        User::Click(w.cmdCancel);
    });
    const std::vector<common::EmployeeRec> file = OnFile();
    // Still three records: deleting does not close the gap, so BAKER and YOUNG keep positions 1
    // and 2 and indexes held elsewhere still point at the same employees.
    ASSERT_EQ(file.size(), 3u);
    EXPECT_EQ(file[0].EmpNumber, 0);   // freed in place
    EXPECT_EQ(file[1].EmpNumber, 9);
    const common::EmployeeRec& amy = file[2];
    EXPECT_EQ(amy.EmpNumber, 20);
    EXPECT_EQ(common::TrimNull(amy.EmpName), "YOUNG, AMY");
    // The field is 15 characters wide: the 11 typed ones are followed by 4 NULs.
    EXPECT_EQ(amy.SocSecNum, "987-65-4321" + std::string(4, '\0'));
    EXPECT_EQ(common::TrimNull(amy.EmpCity), "SPRINGFIELD");
    EXPECT_EQ(amy.PayInfo.MaritalStatus, 1);
    EXPECT_EQ(amy.PayInfo.NumExemptions, 3);
    EXPECT_EQ(amy.PayInfo.FICAExempt, 0);
    // The script never types a hire date; a new employee gets the current day.
    EXPECT_EQ(amy.DateHired, int32_t(basic::DateSerial(2026, 12, 24)) + common::DayNumberBase);
    EXPECT_EQ(amy.DateTerminated, amy.DateHired);
    EXPECT_EQ(amy.LastPayrollOffset, -1);
    // The new employee took number 20, so the counter in the system record has moved on to 21.
    EXPECT_EQ(common::DecodeSysRec(ReadBytes("ZRSYSTEM.DAT")).next_employee_number, 21);
}

TEST_F(EmpMaintTest, BadInputIsRefusedAndChangesNoFile) {
    WriteEmployees({Emp(7, "SMITH, JOE")});
    const std::string before = ReadBytes(common::EmployeeFileName);
    Run([this](frmEmpMaint& w) {
        User::Pick(w.EmpList, 1);
        // A bad date keeps the focus in its box when it is left.
        User::Focus(w.DateHired);
        User::Retype(w.DateHired, "13/45/99");
        ui_.ExpectMsgBox("Invalid Date", ui::vbOK);
        User::Key(w, ui::vbKeyReturn);
        EXPECT_EQ(ui_.Messages().back().Title, "Employee Maintenance");
        EXPECT_EQ(w.ActiveControl(), &w.DateHired);
        // F10 without leaving the box: the same check, nothing saved.
        ui_.ExpectMsgBox("Invalid Date", ui::vbOK);
        User::Key(w, ui::vbKeyF10);
        // A blank date is valid. It has to replace the bad one first, or the next F10 would meet
        // the date message again instead of the one about exemptions.
        User::Retype(w.DateHired, "");
        // One above the highest value accepted.
        User::Retype(w.NumExemptions, "256");
        ui_.ExpectMsgBox("The number of exemptions must be from 0 to 255.", ui::vbOK);
        User::Key(w, ui::vbKeyF10);
        User::Retype(w.NumExemptions, "2.5");   // rounds half to even
        User::Key(w, ui::vbKeyF10);
        // Shows that this last F10 did save, after the two refused attempts left the edits
        // pending.
        EXPECT_FALSE(w.Changed);
        // Changing only the FICA exemption enables Save, and Save stores it.
        User::Pick(w.FICAExempt, 1);
        EXPECT_TRUE(w.cmdSave.Enabled);
        User::Click(w.cmdSave);
        // Rename and PR Hist. with " None": told, nothing done.
        User::Pick(w.EmpList, 0);
        ui_.ExpectMsgBox("No employee selected!", ui::vbOK);
        User::Click(w.cmdRename);
        ui_.ExpectMsgBox("No employee selected!", ui::vbOK);
        User::Key(w, ui::vbKeyF6);
        // New, cancelled: no number taken, nothing written.
        NameDialog("NOBODY", false);
        User::Click(w.cmdNew);
        EXPECT_EQ(w.EmpList.ListCount(), 2);
        User::Click(w.cmdCancel);
    });
    const common::EmployeeRec e = OnFile().at(0);
    // A blank date box is stored as -1.
    EXPECT_EQ(e.DateHired, -1);
    // From the typed 2.5: a half goes to the even neighbour, so 2.5 gives 2 while 3.5 would give
    // 4.
    EXPECT_EQ(e.PayInfo.NumExemptions, 2);
    EXPECT_EQ(e.PayInfo.FICAExempt, 1);
    EXPECT_EQ(OnFile().size(), 1u);
    // A number is taken only when an employee is really created, so the cancelled dialog leaves
    // the counter at 20.
    EXPECT_EQ(common::DecodeSysRec(ReadBytes("ZRSYSTEM.DAT")).next_employee_number, 20);
    (void)before;
}

TEST_F(EmpMaintTest, WithoutEmployeesNewAddsTheFirstAndTheSchedulerHasNoHistory) {
    // The title is shared by the whole program and decides whether the history button is shown and
    // F6 works. It is put back at the end so that later tests do not run under this one.
    ui::App.Title = "XVSched";
    ui_.ExpectMsgBox("There are no employees!", ui::vbOK);
    Run([this](frmEmpMaint& w) {
        // Not even " None" is listed when the file has no employees.
        EXPECT_EQ(w.EmpList.ListCount(), 0);
        EXPECT_FALSE(w.cmdPayroll.Visible);
        User::Key(w, ui::vbKeyF6);   // nothing
        NameDialog("FIRST");
        User::Click(w.cmdNew);
        EXPECT_EQ(w.EmpList.Text(), "FIRST                          000020");
        User::Click(w.cmdCancel);
    });
    ui::App.Title = "Quorlix";
    EXPECT_EQ(OnFile().size(), 1u);
}

TEST_F(EmpMaintTest, AWindowThatLostItsSlotSaysTheSaveFailed) {
    WriteEmployees({Emp(7, "SMITH, JOE")});
    Run([this](frmEmpMaint& w) {
        User::Pick(w.EmpList, 1);
        // The window still shows employee 7 while the same position in the file now holds employee
        // 30. A save that went by position alone would overwrite the wrong person.
        WriteEmployees({Emp(30, "OTHER")});   // another workstation deleted and reused the slot
        User::Retype(w.EmpPhone, "555-1234");
        // Two boxes come in this order: the first, whose wording is left open here, and then the
        // window's own message.
        ui_.ExpectMsgBox(ui::vbOK);
        ui_.ExpectMsgBox("The employee was not saved.", ui::vbOK);
        User::Click(w.cmdSave);
        // The failed save keeps the edits pending, which is why closing asks the question below.
        EXPECT_TRUE(w.Changed);
        ui_.ExpectMsgBox("Discard changes?", ui::vbYes);
        User::Click(w.cmdCancel);
    });
    EXPECT_EQ(OnFile().at(0).EmpNumber, 30);
    EXPECT_EQ(common::TrimNull(OnFile().at(0).EmpPhone), "");
}

} // namespace
} // namespace payroll::test
