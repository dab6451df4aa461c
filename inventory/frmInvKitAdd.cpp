// inventory/frmInvKitAdd.cpp -- the quantity dialog of the kit editor.
#include "inventory/frmInvKitAdd.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Layout.h"

namespace inventory {

frmInvKitAdd::frmInvKitAdd() : ui::Form("frmInvKitAdd") {
    Caption = "Add Part to Kit";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(6060, 1755);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    lblPart.Caption = "Part number";
    lblDesc.Caption = "Description";
    lblQuantity.Caption = "Quantity";
    for (ui::TextBox* b : {&txtPart, &txtDesc, &txtQuantity}) b->Font.Name = "Courier New";
    for (ui::TextBox* b : {&txtPart, &txtDesc}) {
        b->Locked = true;
        b->TabStop = false;
    }
    txtQuantity.MaxLength = 5;
    cmdSave.UseRole(common::SaveRole.WithTip("Add to workorder <F10>"), [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.Row(lblPart, txtPart, 2700);
    lay.Row(lblDesc, txtDesc, 4500);
    lay.Row(lblQuantity, txtQuantity, 900);
    lay.Buttons({&cmdSave, &cmdCancel});
    lay.Fit();
    // The fields keep their places, so the window never shrinks past them.
    UseMinimumSize(std::max(6060, Width()), std::max(1755, Height()));
}

// Less than one of a part (or no number at all) is one.
void frmInvKitAdd::cmdSave_Click() {
    if (basic::Val(basic::Trim(txtQuantity.Text())) < 1) txtQuantity.SetText("1");
    Accepted = true;
    Hide();
}

void frmInvKitAdd::cmdCancel_Click() {
    Accepted = false;
    Hide();
}

} // namespace inventory
