// payroll/frmEmpComm.cpp -- the employee comments window.
#include "payroll/frmEmpComm.h"

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/files/Files.h"
#include "platform/os/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/Globals.h"
#include "common/modEmpList.h"
#include "payroll/EmpWindows.h"

namespace payroll {

namespace {
constexpr const char* CommCaption = "Employee Comments";
constexpr const char* NoFileAccess = "Could not access employee master file!";
} // namespace

std::string EmpCommentFile(int32_t empNumber) { return common::DataDir + "E0" + EmpNumberText(empNumber) + ".TXT"; }

std::string EmpCommentHeader(const std::string& name, const std::string& date) {
    return "\r\n===== " + name + " ===== " + date + " =====\r\n";
}

frmEmpComm::frmEmpComm() : ui::Form("frmEmpComm") {
    Caption = CommCaption;
    UseOkCancelKeys(&cmdEdit, &cmdCancel);
    UseMinimumSize(5895, 2460);
    Use(ui::StandardWindow);
    MinButton = MaxButton = false;
    Label1.Caption = "Employee";
    EmpList.Style = 2;
    EmpList.Sorted = true;
    EmpList.Font.Name = "Courier New";
    Check1.Caption = "Active Employees Only";
    Label2.Caption = "Employee Comments will spawn a Windows Notepad session to edit the comments for the specified "
                     "employee.  When you exit from the Notepad editor, control will be returned to Quorlix.";
    Label2.WordWrap = true;
    cmdEdit.UseRole({.Caption = "Edit", .ToolTipText = "Continue <F10>"}, [this] { cmdEdit_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip("Stop <Esc>"), [this] { cmdCancel_Click(); });
    Check1.SetValue(ui::vbChecked);   // checked when the window opens
    Check1.Click = [this] { Check1_Click(); };

    ui::Layout lay(*this);
    lay.CaptionWidth = 1000;
    lay.Row(Label1, EmpList, 4200).Row(Check1, 2600);
    lay.Wide(Label2, 5300, 660);
    lay.Buttons({&cmdEdit, &cmdCancel});
    lay.Fit();
}

void frmEmpComm::Form_Load() {
    HaveEmployees = FillList();
    if (!HaveEmployees) ui::MsgBox(NoFileAccess, ui::vbExclamation, CommCaption);
}

void frmEmpComm::Form_Activate() {
    if (!HaveEmployees) Hide();
}

bool frmEmpComm::FillList() {
    try {
        return common::LoadEmpList(EmpList, Check1, " None");
    } catch (const basic::RuntimeError&) {
        return false;   // the operator gave up on a held employee file
    }
}

void frmEmpComm::Check1_Click() {
    if (!Loaded()) return;
    HaveEmployees = FillList();
    if (HaveEmployees) return;
    ui::MsgBox(NoFileAccess, ui::vbExclamation, CommCaption);
    Hide();
}

void frmEmpComm::cmdEdit_Click() {
    const int pos = EmpList.ListIndex();
    const int32_t index = pos < 0 ? -1 : EmpList.ItemData(pos);
    if (index < 0 || static_cast<size_t>(index) >= common::EmployeeTable.size()) {
        ui::MsgBox("You must select an employee.", ui::vbOKOnly, Name);
        EmpList.SetFocus();
        return;
    }
    // The entry's item data names the employee, so a name or number that does not fit the
    // list's fixed columns still finds the right file.
    const common::EmployeeRec& emp = common::EmployeeTable[static_cast<size_t>(index)];
    const std::string path = EmpCommentFile(emp.EmpNumber);
    const std::string name = basic::Trim(basic::Left(common::TrimNull(emp.EmpName), 31));
    try {
        files::File f = files::File::Open(path, files::Mode::Append, files::Access::Write, files::Lock::Shared);
        f.Write(EmpCommentHeader(name, common::TodayText()), false);
        f.Close();
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("The comment file " + path + " could not be written.\r\n" + e.what(), ui::vbExclamation, CommCaption);
        EmpList.SetFocus();
        return;
    }
    const int state = WindowState();
    SetWindowState(ui::vbMinimized);
    const bool edited = os::EditTextFile(path, [](const std::string& prompt) {
        ui::MsgBox(prompt, ui::vbOKOnly | ui::vbInformation, CommCaption);
    });
    SetWindowState(state);
    if (!edited)
        ui::MsgBox("No text editor could be started for " + path +
                       ".\r\nSet VISUAL or EDITOR to your editor, or install xdg-open.",
                   ui::vbExclamation, CommCaption);
    EmpList.SetFocus();
}

void frmEmpComm::cmdCancel_Click() { Hide(); }

} // namespace payroll
