// settings/frmRepairCode.cpp -- the new repair code dialog.
#include "settings/frmRepairCode.h"

#include "common/ButtonRoles.h"
#include "common/WindowUtilities.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "stores/RepairCodes.h"

namespace settings {

// Takes a code and a description, inserts them as a new repair code and hands the code back to the
// caller. AddRepairCode shows the form modally; OK checks both texts and inserts the row while the
// form is still open, so a refusal or a failed insert leaves the entries there to correct.
// OkPressed becomes true only after the insert has succeeded, and the caller reads the code before
// unloading the form.
frmRepairCode::frmRepairCode() : ui::Form("frmRepairCode") {
    Caption = "Add Repair Code";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(8415, 1995);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    lblRepairCode.Caption = "Repair Code";
    lblRepairCodeDesc.Caption = "Description";
    txtRepairCode.MaxLength = 5;
    txtRepairCodeDesc.MaxLength = 255;
    cmdOK.UseRole(common::OkRole.WithTip("Continue <F10>"), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip("Stop <Esc>"), [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.Row(lblRepairCode, txtRepairCode, 900);
    lay.Row(lblRepairCodeDesc, txtRepairCodeDesc, 6600);
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
}

void frmRepairCode::Form_Load() {
    common::SetUpperCase(txtRepairCode);
    common::SetUpperCase(txtRepairCodeDesc);
    // Cancel and the close box do not touch this flag, so it must be false from the start.
    OkPressed = false;
}

void frmRepairCode::cmdOK_Click() {
    const std::string code = basic::Trim(txtRepairCode.Text());
    bool blank = false;
    if (code.empty()) {
        ui::MsgBox("The Repair Code can not be blank", ui::vbExclamation | ui::vbOKOnly, Caption);
        blank = true;
    }
    // Checked even when the code was blank: with both boxes empty the user sees two messages
    // before OK gives up.
    if (basic::Trim(txtRepairCodeDesc.Text()).empty()) {
        ui::MsgBox("The Description can not be blank", ui::vbExclamation | ui::vbOKOnly, Caption);
        blank = true;
    }
    if (blank) return;
    try {
        // The code goes in without outer blanks, as the caller will get it.
        RepairCodes::AddRepairCode(code, txtRepairCodeDesc.Text());
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox("Error inserting Repair Code!\r\n" + std::to_string(e.Number()) + " - " + e.Description(),
                   ui::vbInformation | ui::vbOKOnly, Caption);
        return;
    }
    OkPressed = true;
    Hide();
}

void frmRepairCode::cmdCancel_Click() { Hide(); }

// `code` keeps its old value unless a row was added.
bool AddRepairCode(std::string& code) {
    frmRepairCode dialog;
    dialog.Show(ui::vbModal);
    const bool added = dialog.OkPressed;
    if (added) code = basic::Trim(dialog.txtRepairCode.Text());
    dialog.Unload();
    return added;
}

} // namespace settings
