// inventory/frmInvPartChange.cpp -- the part-number change dialog.
#include "inventory/frmInvPartChange.h"

#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/WindowUtilities.h"
#include "stores/Inventory.h"

namespace inventory {

// Asks for a replacement part number and leaves the answer in Accepted; no inventory record is
// changed here. Form_Load clears the answer, then OK or Cancel sets it and hides the form, so its
// controls can still be read afterwards. lblPart must hold the current number before OK is
// pressed, because cmdOK_Click compares the entry with it.
frmInvPartChange::frmInvPartChange() : ui::Form("frmInvPartChange") {
    Caption = "Inventory Part Number Change";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(5205, 4170);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    Label2.Caption = "New part number:";
    txtNewPart.MaxLength = 21;
    Label1.Caption = "Warning: Changing the part number will \"lose\" all receiving and usage history for "
                     "the old part number. This change can not be \"undone\".";
    Label4.Caption = "WARNING: You must have already removed the \"old\" part number from all POs and "
                     "Workorders before changing the part number here.";
    Label3.Caption = "Make sure only one instance of Quorlix is running, otherwise, Inventory will not be "
                     "accurate.";
    for (ui::Label* l : {&Label1, &Label4, &Label3}) l->WordWrap = true;
    cmdOK.UseRole(common::OkRole.WithTip("Select highlighted part <F10>").WithDefault(false), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip("Close <Esc>"), [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.CaptionWidth = 1455;
    lay.Wide(lblPart, 4800);
    lay.Wide(lblDesc, 4800);
    lay.Row(Label2, txtNewPart, 2400);
    lay.Space(60);
    lay.Wide(Label1, 4800, 600);
    lay.Wide(Label4, 4800, 600);
    lay.Wide(Label3, 4800, 420);
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
}

void frmInvPartChange::Form_Load() {
    // A form shown again after an accepted change must not start with the old answer.
    Accepted = false;
    common::SetUpperCase(txtNewPart);
}

// An empty number, or one another part has, is refused: two parts under one number could
// no longer be told apart by anything that finds a part by its number.
void frmInvPartChange::cmdOK_Click() {
    // Trimming first makes an entry of nothing but blanks count as empty.
    const std::string typed = basic::Trim(txtNewPart.Text());
    if (typed.empty()) {
        ui::MsgBox("You must supply a new part number, or [Cancel].", ui::vbOKOnly, Caption);
        return;
    }
    // An unchanged number closes the dialog as a cancel. This test must precede the lookup, which
    // could otherwise find the part itself and report its own number as taken.
    if (txtNewPart.Text() == lblPart.Caption || typed == lblPart.Caption) {
        Accepted = false;
        Hide();
        return;
    }
    // Zero counts as a hit as well, so the test is >= 0 and a negative result means the number is
    // free.
    if (Inventory::FindInvTag(typed) >= 0) {
        ui::MsgBox("Part number " + typed + " is already on file." + "\r" +
                       "Choose another number, or [Cancel].",
                   ui::vbOKOnly | ui::vbExclamation, Caption);
        return;
    }
    Accepted = true;
    Hide();
}

void frmInvPartChange::cmdCancel_Click() {
    Accepted = false;
    Hide();
}

} // namespace inventory
