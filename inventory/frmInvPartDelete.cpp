// inventory/frmInvPartDelete.cpp -- the part delete dialog.
#include "inventory/frmInvPartDelete.h"

#include "common/ButtonRoles.h"
#include "platform/ui/Layout.h"

namespace inventory {

// Asks for confirmation before a part is deleted and leaves the answer in Accepted; the deletion
// itself is not done here. Form_Load resets the answer to no, Form_Activate puts the focus on the
// refusing button, and either button then sets the answer and hides the form.
frmInvPartDelete::frmInvPartDelete() : ui::Form("frmInvPartDelete") {
    Caption = "Inventory Part Number Delete";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(5175, 3780);
    Use(ui::SavedState | ui::GlobalKeys);
    Label1.Caption = "Warning: Deleting a part number can not be \"undone\".";
    Label2.Caption = "Are you really sure you wish to do this?";
    Label3.Caption = "Make sure only one instance of Quorlix is running, otherwise, Inventory will not be "
                     "accurate.";
    Label3.WordWrap = true;
    cmdOK.UseRole({.Caption = "Yes, delete the part.", .ToolTipText = "Select highlighted part <F10>"},
                  [this] { cmdOK_Click(); });
    // Enter keeps the part: the safe answer is the default one.
    cmdCancel.UseRole(common::CancelRole.WithCaption("No, I changed my mind.").WithTip("Close <Esc>").WithDefault(true),
                      [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.Wide(lblPart, 4800);
    lay.Wide(lblDesc, 4800);
    lay.Space(60);
    lay.Wide(Label1, 4800);
    lay.Wide(Label2, 4800);
    lay.Wide(Label3, 4800, 420);
    // Both widths are set before lay.Buttons places the pair, as these captions are longer than a
    // plain OK or Cancel.
    cmdOK.Width = 1900;
    cmdCancel.Width = 2000;
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
}

void frmInvPartDelete::Form_Load() { Accepted = false; }

// Enter must mean "No, I changed my mind.", so that button has the focus.
void frmInvPartDelete::Form_Activate() {
    // The focus is requested only when the button is visible and enabled, so that it can take it.
    if (cmdCancel.Visible && cmdCancel.Enabled) cmdCancel.SetFocus();
}

void frmInvPartDelete::cmdOK_Click() {
    // The answer is stored before Hide, so it is already in place when the form disappears.
    Accepted = true;
    Hide();
}

void frmInvPartDelete::cmdCancel_Click() {
    Accepted = false;
    Hide();
}

} // namespace inventory
