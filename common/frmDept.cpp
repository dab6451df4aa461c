// common/frmDept.cpp -- the new-name dialog of the department and manufacturer lists.
#include "common/frmDept.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/LookupLists.h"

namespace common {

frmDept::frmDept() : ui::Form("frmDept") {
    Caption = "Add Department";
    BorderStyle = 3;
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(3840, 1380);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    Label1.Caption = "Department";
    DeptName.MaxLength = 20;
    DeptName.UpperCase = true;
    DeptName.Font.Name = "Courier New";
    cmdSave.UseRole(SaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(CancelRole, [this] { cmdCancel_Click(); });
    DeptName.UseF1Empties();
    DeptName.KeyPress = [](int& ascii) {
        if (ascii >= 'a' && ascii <= 'z') ascii -= 'a' - 'A';
        if (ascii == ui::vbKeyReturn) {
            ascii = 0;
            ui::Beep();
        }
    };

    ui::Layout lay(*this);
    lay.Row(Label1, DeptName, 2400);
    lay.Buttons({&cmdSave, &cmdCancel});
    lay.Fit();
    // A smaller size kept from before would cut off Cancel.
    UseMinimumSize(std::max(3840, Width()), std::max(1380, Height()));
}

void frmDept::Form_Load() { Accepted = false; }

// The list the label names must not hold the name already (exact comparison).
bool frmDept::NameIsNew() {
    const bool dept = Label1.Caption == "Department";
    const std::vector<std::string>& names = dept ? DeptNames : ManufNames;
    const std::string name = basic::Trim(DeptName.Text());
    if (std::find(names.begin(), names.end(), name) == names.end()) return true;
    ui::MsgBox(std::string(dept ? "Department" : "Manufacturer") + " '" + name +
                   "' already exists.",
               ui::vbOKOnly, "frmDept");
    if (Visible()) DeptName.SetFocus();
    return false;
}

void frmDept::cmdSave_Click() {
    if (!NameIsNew()) return;
    Accepted = true;
    Hide();
}

void frmDept::cmdCancel_Click() {
    Accepted = false;
    Hide();
}

} // namespace common
