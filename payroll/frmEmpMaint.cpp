// payroll/frmEmpMaint.cpp -- the employee maintenance window.
#include "payroll/frmEmpMaint.h"

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Dates.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/DateBox.h"
#include "common/DayNumbers.h"
#include "common/Employees.h"
#include "common/FixedText.h"
#include "common/MainWindowLink.h"
#include "common/modEmpList.h"
#include "payroll/EmpWindows.h"
#include "payroll/frmEmpNew.h"

namespace payroll {

namespace {

constexpr const char* Title = "Employee Maintenance";

std::string DateText(int32_t day) {
    if (day <= 0) return "";
    return basic::Format(static_cast<double>(common::DateFromFile(day)), "mm/dd/yyyy");
}

std::string Field(const std::string& text, int width) {
    std::string f = basic::Trim(text) + common::NullString(width);
    f.resize(static_cast<size_t>(width), '\0');
    return f;
}

} // namespace

frmEmpMaint::frmEmpMaint() : ui::Form("frmEmpMaint") {
    Caption = Title;
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(6270, 5460);
    Use(ui::StandardWindow);
    lblEmpList.Caption = "Employee Name";
    Check1.Caption = "Active Emp. Only";
    lblEmpNumber.Caption = "Employee Number";
    lblSocSecNum.Caption = "Social Security #";
    lblEmpAddr.Caption = "Address";
    lblEmpCity.Caption = "City";
    lblEmpState.Caption = "State";
    lblEmpZip.Caption = "Zip";
    lblEmpPhone.Caption = "Phone";
    lblMaritalStatus.Caption = "Marital Status";
    lblNumExemptions.Caption = "# of Exemptions";
    lblFICAExempt.Caption = "FICA Exempt";
    lblDateHired.Caption = "Date Hired";
    lblDateTerminated.Caption = "Date Terminated";
    EmpList.Style = MaritalStatus.Style = FICAExempt.Style = 2;
    EmpList.Sorted = true;
    EmpNumber.Locked = true;
    EmpNumber.TabStop = false;
    EmpNumber.Font.Bold = true;
    // The widths leave the field's closing NUL.
    SocSecNum.MaxLength = 14;
    EmpAddr.MaxLength = 32;
    EmpCity.MaxLength = 20;
    EmpState.MaxLength = 2;
    EmpZip.MaxLength = 10;
    EmpPhone.MaxLength = 14;
    NumExemptions.MaxLength = 5;
    DateHired.MaxLength = DateTerminated.MaxLength = 10;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&EmpList, &EmpNumber, &SocSecNum, &EmpAddr, &EmpCity,
                                                              &EmpState, &EmpZip, &EmpPhone, &MaritalStatus,
                                                              &NumExemptions, &FICAExempt, &DateHired, &DateTerminated})
        c->Font.Name = "Courier New";
    for (ui::TextBox* b : {&SocSecNum, &EmpAddr, &EmpCity, &EmpState, &EmpZip, &EmpPhone, &DateHired, &DateTerminated})
        b->UpperCase = true;
    cmdNew.UseRole({.Caption = "New", .ToolTipText = "Add New Employee <Ins>"}, [this] { cmdNew_Click(); });
    cmdRename.UseRole({.Caption = "Rename", .ToolTipText = "Rename this employee."}, [this] { cmdRename_Click(); });
    cmdDelete.UseRole({.Caption = "Delete"}, [this] { cmdDelete_Click(); });
    cmdPayroll.UseRole({.Caption = "PR Hist.", .ToolTipText = "View/Edit Payroll <F6>"}, [this] { cmdPayroll_Click(); });
    cmdSave.UseRole(common::SaveRole.WithTip("Save changes <F10>"), [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CloseRole.WithTip("Close/Cancel <Esc>"), [this] { cmdCancel_Click(); });
    cmdCancel.CausesValidation = false;

    ui::Layout lay(*this);
    lay.CaptionWidth = 1650;
    lay.Row(lblEmpList, EmpList, 4200).Row(Check1, 2000);
    lay.Row(lblEmpNumber, EmpNumber, 1000).Row(lblSocSecNum, SocSecNum, 1900);
    lay.Row(lblEmpAddr, EmpAddr, 4200).Row(lblEmpCity, EmpCity, 2800);
    lay.Row(lblEmpState, EmpState, 600).Row(lblEmpZip, EmpZip, 1500).Row(lblEmpPhone, EmpPhone, 1900);
    lay.Row(lblMaritalStatus, MaritalStatus, 1500).Row(lblNumExemptions, NumExemptions, 700);
    lay.Row(lblFICAExempt, FICAExempt, 1500);
    lay.Row(lblDateHired, DateHired, 1500).Row(lblDateTerminated, DateTerminated, 1500);
    lay.Buttons({&cmdNew, &cmdRename, &cmdDelete, &cmdPayroll, &cmdSave, &cmdCancel});
    lay.Fit();

    UseF1Empties({&SocSecNum, &EmpAddr, &EmpCity, &EmpState, &EmpZip, &EmpPhone, &NumExemptions, &DateHired,
                  &DateTerminated});
    UseEnterMovesOn({&SocSecNum, &EmpAddr, &EmpCity, &EmpState, &EmpZip, &EmpPhone, &MaritalStatus, &NumExemptions,
                     &FICAExempt, &DateHired, &DateTerminated, &SocSecNum});
    for (ui::TextBox* b : {&SocSecNum, &EmpAddr, &EmpCity, &EmpState, &EmpZip, &EmpPhone, &NumExemptions})
        b->Change = [this] { SetChanged(); };
    for (ui::TextBox* b : {&DateHired, &DateTerminated}) {
        b->Change = [this, b] { DateBox_Change(*b); };
        b->Validate = [this, b](bool& Cancel) { Cancel = !DateBoxOk(*b); };
    }
    MaritalStatus.Click = [this] { SetChanged(); };
    FICAExempt.Click = [this] { SetChanged(); };
    EmpList.Click = [this] { EmpList_Click(); };
    Check1.Click = [this] { Check1_Click(); };
}

void frmEmpMaint::Form_Load() {
    filling_ = true;
    Check1.SetValue(ui::vbChecked);
    filling_ = false;
    OpenSteps();
}

// Opening, and again after a delete.
void frmEmpMaint::OpenSteps() {
    filling_ = true;
    MaritalStatus.Clear();
    MaritalStatus.AddItem("Single");
    MaritalStatus.AddItem("Married");
    FICAExempt.Clear();
    FICAExempt.AddItem("No");
    FICAExempt.AddItem("Yes");
    filling_ = false;
    HaveEmployees = FillList();
    LastListIndex = -1;
    if (EmpList.ListCount() > 0) EmpList.SetListIndex(0);
    else ShowEmployee(-1);
    SetUnchanged();
}

bool frmEmpMaint::FillList() {
    try {
        return common::LoadEmpList(EmpList, Check1, " None");
    } catch (const basic::RuntimeError&) {
        return false;   // the operator gave up on a held file; the list stays as it was
    }
}

void frmEmpMaint::SetChanged() {
    if (filling_) return;
    Changed = true;
    cmdSave.Enabled = true;
    cmdCancel.Caption = "Cancel";
}

void frmEmpMaint::SetUnchanged() {
    Changed = false;
    cmdSave.Enabled = false;
    cmdCancel.Caption = "Close";
    if (ui::App.Title != "Quorlix") cmdPayroll.Enabled = cmdPayroll.Visible = false;   // inside the scheduler
}

int32_t frmEmpMaint::SelectedIndex() const {
    const int pos = EmpList.ListIndex();
    return pos < 0 ? -1 : EmpList.ItemData(pos);
}

void frmEmpMaint::EmpList_Click() {
    if (PickEmployee(EmpList, LastListIndex, Changed, Name, [this](int32_t index) { ShowEmployee(index); })) SetUnchanged();
}

void frmEmpMaint::ShowEmployee(int32_t index) {
    filling_ = true;
    if (index < 0 || static_cast<size_t>(index) >= common::EmployeeTable.size()) {
        for (ui::TextBox* b : {&EmpNumber, &SocSecNum, &EmpAddr, &EmpCity, &EmpState, &EmpZip, &EmpPhone,
                               &NumExemptions, &DateHired, &DateTerminated})
            b->SetText("");
        MaritalStatus.SetListIndex(-1);
        FICAExempt.SetListIndex(-1);
        cmdDelete.Enabled = false;
        cmdDelete.ToolTipText = "No employee selected - can not delete.";
    } else {
        using common::TrimNull;
        const common::EmployeeRec& e = common::EmployeeTable[static_cast<size_t>(index)];
        EmpNumber.SetText(EmpNumberText(e.EmpNumber));
        SocSecNum.SetText(TrimNull(e.SocSecNum));
        EmpAddr.SetText(TrimNull(e.EmpAddr));
        EmpCity.SetText(TrimNull(e.EmpCity));
        EmpState.SetText(TrimNull(e.EmpState));
        EmpZip.SetText(TrimNull(e.EmpZip));
        EmpPhone.SetText(TrimNull(e.EmpPhone));
        MaritalStatus.SetListIndex(e.PayInfo.MaritalStatus < 2 ? e.PayInfo.MaritalStatus : -1);
        FICAExempt.SetListIndex(e.PayInfo.FICAExempt < 2 ? e.PayInfo.FICAExempt : -1);
        NumExemptions.SetText(std::to_string(e.PayInfo.NumExemptions));
        DateHired.SetText(DateText(e.DateHired));
        DateTerminated.SetText(DateText(e.DateTerminated));
        const bool free = e.LastPayrollOffset == -1;
        cmdDelete.Enabled = free;
        cmdDelete.ToolTipText = free ? "Delete this employee." : "Can not delete - this employee has P/R info on file.";
    }
    filling_ = false;
}

void frmEmpMaint::DateBox_Change(ui::TextBox& box) {
    if (!filling_ && basic::Trim(box.Text()) == "*") box.SetText(common::TodayText());
    SetChanged();
}

bool frmEmpMaint::DateBoxOk(ui::TextBox& box) {
    const std::string text = basic::Trim(box.Text());
    if (text.empty() || common::ReadDateBox(box)) return true;
    ui::MsgBox("Invalid Date", ui::vbOKOnly, Title);
    return false;
}

void frmEmpMaint::cmdSave_Click() {
    if (!Changed) return;
    const int32_t i = SelectedIndex();
    if (i < 0 || static_cast<size_t>(i) >= common::EmployeeTable.size()) {
        ui::MsgBox("No employee selected!", ui::vbExclamation, Title);
        return;
    }
    // F10 may come before the date box was left: its text is checked here too.
    for (ui::TextBox* b : {&DateHired, &DateTerminated})
        if (!DateBoxOk(*b)) {
            b->SetFocus();
            return;
        }
    const double exemptions = basic::Val(NumExemptions.Text());
    if (exemptions < -0.5 || exemptions >= 255.5) {
        ui::MsgBox("The number of exemptions must be from 0 to 255.", ui::vbExclamation, Title);
        NumExemptions.SetFocus();
        return;
    }
    Hourglass wait;
    common::EmployeeRec& e = common::EmployeeTable[static_cast<size_t>(i)];
    e.SocSecNum = Field(SocSecNum.Text(), 15);
    e.EmpAddr = Field(EmpAddr.Text(), 33);
    e.EmpCity = Field(EmpCity.Text(), 21);
    e.EmpState = Field(EmpState.Text(), 3);
    e.EmpZip = Field(EmpZip.Text(), 11);
    e.EmpPhone = Field(EmpPhone.Text(), 15);
    e.PayInfo.MaritalStatus = static_cast<uint8_t>(std::max(0, MaritalStatus.ListIndex()));
    e.PayInfo.FICAExempt = static_cast<uint8_t>(std::max(0, FICAExempt.ListIndex()));
    e.PayInfo.NumExemptions = static_cast<uint8_t>(basic::CLng(exemptions));
    for (auto [box, day] : {std::pair{&DateHired, &e.DateHired}, std::pair{&DateTerminated, &e.DateTerminated}}) {
        const std::string text = basic::Trim(box->Text());
        if (text.empty()) {
            *day = -1;
        } else {
            int32_t serial = static_cast<int32_t>(basic::Fix(basic::CDate(text)));
            *day = common::DateToFile(serial);
        }
    }
    if (common::SaveEmployee(i) != common::EmpWrite::Saved) {
        ui::MsgBox("The employee was not saved.", ui::vbExclamation, Title);
        return;
    }
    SetUnchanged();
}

void frmEmpMaint::cmdNew_Click() {
    Hourglass wait;
    if (Changed && !DiscardChanges(Name)) return;
    frmEmpNew dialog;
    dialog.RenameMode = false;
    dialog.Show(ui::vbModal);
    if (dialog.OkPressed) {
        const int32_t i = dialog.EmpIndex;
        const common::EmployeeRec& e = common::EmployeeTable[static_cast<size_t>(i)];
        const std::string name = basic::Left(common::TrimNull(e.EmpName) + basic::Space(31), 31);
        EmpList.AddItem(name + basic::Right(basic::Space(6) + EmpNumberText(e.EmpNumber), 6));
        EmpList.SetItemData(EmpList.NewIndex(), i);
        HaveEmployees = true;
        Changed = false;   // the discarded edits
        EmpList.SetListIndex(EmpList.NewIndex());
        if (SocSecNum.Visible && SocSecNum.Enabled && Visible()) SocSecNum.SetFocus();
    }
    dialog.Unload();
}

void frmEmpMaint::cmdRename_Click() {
    Hourglass wait;
    if (Changed && !DiscardChanges(Name)) return;
    const int32_t i = SelectedIndex();
    if (i < 0) {
        ui::MsgBox("No employee selected!", ui::vbExclamation, Title);
        return;
    }
    frmEmpNew dialog;
    dialog.RenameMode = true;
    dialog.EmpIndex = i;
    dialog.Show(ui::vbModal);
    if (dialog.OkPressed) {
        HaveEmployees = FillList();
        LastListIndex = -1;
        Changed = false;
        for (int k = 0; k < EmpList.ListCount(); ++k)
            if (EmpList.ItemData(k) == i) {
                EmpList.SetListIndex(k);
                break;
            }
        if (EmpList.ListIndex() < 0) ShowEmployee(-1);
        SetUnchanged();
    }
    dialog.Unload();
}

void frmEmpMaint::cmdDelete_Click() {
    const int32_t i = SelectedIndex();
    if (!cmdDelete.Enabled || i < 0) return;
    if (ui::MsgBox("Are you sure you wish to delete this employee?\r\rThis action can not be \"un-done\"!",
                   ui::vbYesNo | ui::vbQuestion, Title) == ui::vbNo)
        return;
    if (common::DeleteEmployee(i) != common::EmpWrite::Saved) {
        ui::MsgBox("The employee was not deleted.", ui::vbExclamation, Title);
        return;
    }
    Changed = false;   // the edits belonged to the deleted employee
    OpenSteps();
}

void frmEmpMaint::cmdPayroll_Click() {
    if (!cmdPayroll.Enabled) return;
    if (SelectedIndex() < 0) {
        ui::MsgBox("No employee selected!", ui::vbExclamation, Title);
        return;
    }
    ShowPayrollHistory(SelectedIndex());
    if (EmpList.Visible && Visible()) EmpList.SetFocus();
}

void frmEmpMaint::Check1_Click() {
    if (filling_) return;
    if (Changed && !DiscardChanges(Name)) return;
    HaveEmployees = FillList();
    if (!HaveEmployees) {
        Hide();
        return;
    }
    LastListIndex = -1;
    Changed = false;
    if (EmpList.ListCount() > 0) EmpList.SetListIndex(0);
    SetUnchanged();
}

void frmEmpMaint::cmdCancel_Click() {
    if (Changed && !DiscardChanges(Name)) return;
    Hide();
}

} // namespace payroll
