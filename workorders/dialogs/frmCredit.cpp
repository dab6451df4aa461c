// workorders/dialogs/frmCredit.cpp -- the credit line dialog.
#include "workorders/dialogs/frmCredit.h"

#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "workorders/dialogs/WoDialogLook.h"
#include "workorders/dialogs/WoDialogText.h"
#include "workorders/dialogs/frmWOExtra.h"

namespace workorders {

// Edits one credit line, an amount and four description lines, held in the shared CurrCreditRec.
// Activation fills the boxes from that record, or blanks them for a new credit. Save checks the
// boxes, writes them back and sets OkPressed; Cancel leaves the record alone. Both only hide the
// form, so the caller can still read OkPressed afterwards.
CreditRec CurrCreditRec;

frmCredit::frmCredit() : ui::Form("frmCredit") {
    Caption = "Credit";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(7350, 2850);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    ControlBox = MinButton = MaxButton = false;
    BackColor = lblAmount.BackColor = lblDesc.BackColor = WoDialogColor;

    lblAmount.Caption = "Amount";
    lblDesc.Caption = "Description";
    Amount.Font.Name = "Courier New";
    Amount.Font.Size = 9;
    Amount.Alignment = ui::vbRightJustify;
    for (ui::TextBox* d : Desc.Elements()) {
        d->Font.Name = "Courier New";
        d->Font.Size = 9;
        d->MaxLength = 64;
        d->UpperCase = true;
    }
    cmdSave.UseRole(WoSaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(WoCloseRole, [this] { cmdCancel_Click(); });
    cmdReset.UseRole(common::ResetRole.WithKeyWhileDisabled(), [this] { cmdReset_Click(); });

    // The four description lines hold 64 characters of Courier New 9.
    ui::Layout lay(*this);
    lay.CaptionWidth = 1095;
    lay.Row(lblAmount, Amount, 1455, 315);
    lay.Wide(lblDesc, 1455);
    for (ui::TextBox* d : Desc.Elements()) lay.Wide(*d, 6795, 315);
    lay.Buttons({&cmdSave, &cmdReset, &cmdCancel}, ui::ButtonsTab::ByRole);
    lay.Fit();

    // SetText from ShowCreditRec can fire Change as well; the Showing test keeps such a fill from
    // enabling Reset as if the operator had typed.
    for (ui::TextBox* d : Desc.Elements())
        d->Change = [this] {
            if (!Showing) cmdReset.Enabled = true;
        };
    UseF1Empties({&Amount, &Desc[0], &Desc[1], &Desc[2], &Desc[3]});
    // From the fourth line Enter goes round to the first.
    UseEnterMovesOn({&Amount, &Desc[0], &Desc[1], &Desc[2], &Desc[3], &Desc[0]});
}

void frmCredit::Form_Load() {
    OkPressed = false;
    cmdReset.Enabled = false;
}

void frmCredit::Form_Activate() { ShowCreditRec(); }

// Serves both activation and Reset. Since CurrCreditRec changes only on a successful save, filling
// from it again brings back the values from before the edit.
void frmCredit::ShowCreditRec() {
    Showing = true;
    if (NewCredit) {
        Amount.SetText("");
        for (ui::TextBox* d : Desc.Elements()) d->SetText("");
    } else {
        Amount.SetText(MoneyText(CurrCreditRec.Amount));
        for (int i = 0; i < 4; ++i) Desc[i].SetText(CurrCreditRec.Desc[static_cast<size_t>(i)]);
    }
    Showing = false;
}

void frmCredit::cmdSave_Click() {
    // Only the first line counts: text in the second line alone is refused, and so is a first line
    // of spaces.
    if (basic::Trim(Desc[0].Text()).empty()) {
        ui::MsgBox("At least one description line is required.", ui::vbExclamation, Caption);
        return;
    }
    // The amount as typed, cents rounded half to even; refused rather than read short or
    // beyond 32 bits.
    int32_t cents = 0;
    int32_t unused = 0;
    // This call only checks the text; its figure is dropped, and the cents come from ReadScaled
    // below.
    if (!ReadAmountBox(Amount.Text(), unused)) {
        const double v = std::fabs(basic::Val(Amount.Text()));
        // Val stops at the first character it can't read, which helps choose the message for a
        // refused text. "30000000" makes 3000000000 cents, above the 32-bit limit, so it is too
        // large; "1,500" reads as 1 and gets the hint about commas. The absolute value treats
        // large negative amounts alike.
        ui::MsgBox(v * 100 > 2147483647.0 ? "The amount is too large."
                                          : "Please type the amount as a plain number, without commas or other characters.",
                   ui::vbExclamation, Caption);
        Amount.SetFocus();
        return;
    }
    if (!ReadScaled(Amount.Text(), 100, cents)) {
        ui::MsgBox("The amount is too large.", ui::vbExclamation, Caption);
        Amount.SetFocus();
        return;
    }
    // The record is written only after the checks have passed, so a refused save leaves it as it
    // was.
    CurrCreditRec.Amount = cents;
    for (int i = 0; i < 4; ++i) CurrCreditRec.Desc[static_cast<size_t>(i)] = basic::Trim(Desc[i].Text());
    OkPressed = true;
    Hide();
}

void frmCredit::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

void frmCredit::cmdReset_Click() {
    ShowCreditRec();
    Amount.SetFocus();
    // Focus has already moved to Amount, so the button isn't disabled while it holds the focus.
    cmdReset.Enabled = false;
}

void frmCredit::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    // Closing from the window's control menu counts as Cancel. Other unloads, such as the caller's
    // own after a save, keep the answer already set.
    if (UnloadMode == ui::vbFormControlMenu) OkPressed = false;
}

} // namespace workorders
