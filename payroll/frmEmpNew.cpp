// payroll/frmEmpNew.cpp -- the new employee and rename dialog.
#include "payroll/frmEmpNew.h"

#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/Employees.h"
#include "common/FixedText.h"

namespace payroll {

// Asks for one name and stores it itself. The caller sets RenameMode, and for a rename EmpIndex,
// before showing the dialog, because Form_Load fills the boxes from them. Both buttons only hide
// the form, so OkPressed and EmpIndex can still be read afterwards. A save that fails keeps the
// dialog open with the typed name in place.
frmEmpNew::frmEmpNew() : ui::Form("frmEmpNew") {
    Caption = "New Employee Name";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(5205, 2100);
    Use(ui::StandardWindow);
    MinButton = MaxButton = false;
    lblOriginal.Caption = "Original Name";
    Label1.Caption = "Employee Name";
    txtOriginal.Locked = true;
    txtOriginal.TabStop = false;
    for (ui::TextBox* b : {&txtOriginal, &EmpName}) {
        b->MaxLength = 31;
        b->Font.Name = "Courier New";
    }
    EmpName.UpperCase = true;
    EmpName.UseF1Empties();
    cmdSave.UseRole(common::SaveRole.WithDefault(true), [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.CaptionWidth = 1400;
    lay.Row(lblOriginal, txtOriginal, 3375).Row(Label1, EmpName, 3375);
    lay.Buttons({&cmdSave, &cmdCancel});
    lay.Fit();
}

void frmEmpNew::Form_Load() {
    // Cleared on every load, so a result left from an earlier use cannot pass for a new one.
    OkPressed = false;
    lblOriginal.Visible = txtOriginal.Visible = RenameMode;
    if (RenameMode) {
        Caption = "Change Employee Name";
        // The sign is tested before the cast: -1 as size_t would be a huge number. An index
        // outside the table gives empty boxes here, and Save refuses it.
        const bool known = EmpIndex >= 0 && static_cast<size_t>(EmpIndex) < common::EmployeeTable.size();
        const std::string name = known ? common::TrimNull(common::EmployeeTable[static_cast<size_t>(EmpIndex)].EmpName) : "";
        txtOriginal.SetText(name);
        EmpName.SetText(name);
    } else {
        Caption = "New Employee Name";
        EmpName.SetText("");
    }
}

void frmEmpNew::cmdSave_Click() {
    using common::EmpWrite;
    // The slot is checked again at the moment of saving. A deleted employee's slot stays in the
    // table with number 0, so a valid index alone does not prove there is someone to rename.
    if (RenameMode && (EmpIndex < 0 || static_cast<size_t>(EmpIndex) >= common::EmployeeTable.size() ||
                       common::EmployeeTable[static_cast<size_t>(EmpIndex)].EmpNumber <= 0)) {
        ui::MsgBox("No employee selected - nothing to rename.", ui::vbExclamation, Caption);
        return;
    }
    // For a new employee, EmpIndex receives the slot that was filled, which the caller uses to
    // find the new record.
    const EmpWrite result = RenameMode ? common::RenameEmployee(EmpIndex, EmpName.Text())
                                       : common::AddNewEmployee(EmpName.Text(), EmpIndex);
    if (result != EmpWrite::Saved) {
        // The store has said why; the dialog stays for another try or Cancel.
        ui::MsgBox(RenameMode ? "The new name was not saved." : "The new employee was not saved.", ui::vbExclamation,
                   Caption);
        return;
    }
    OkPressed = true;
    Hide();
}

void frmEmpNew::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

} // namespace payroll
