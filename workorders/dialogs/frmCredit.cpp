// workorders/dialogs/frmCredit.cpp -- the credit line dialog.
#include "workorders/dialogs/frmCredit.h"

#include <cmath>

#include "platform/basic/Convert.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "workorders/dialogs/WoDialogLook.h"
#include "workorders/dialogs/WoDialogText.h"
#include "workorders/dialogs/frmWOExtra.h"

namespace workorders {

CreditRec CurrCreditRec;

frmCredit::frmCredit() : ui::Form("frmCredit") {
    Caption = "Credit";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(7350, 2850);
    UseSavedState();
    UseSelectAllOnFocus();
    UseGlobalKeys();
    ControlBox = false;
    MinButton = false;
    MaxButton = false;
    BackColor = WoDialogColor;

    lblAmount.Caption = "Amount";
    lblDesc.Caption = "Description";
    lblAmount.BackColor = lblDesc.BackColor = WoDialogColor;
    Amount.Font.Name = "Courier New";
    Amount.Font.Size = 9;
    Amount.Alignment = ui::vbRightJustify;
    for (ui::TextBox* d : Desc.Elements()) {
        d->Font.Name = "Courier New";
        d->Font.Size = 9;
        d->MaxLength = 64;
        d->UpperCase = true;
    }
    cmdSave.Caption = "Save";
    cmdSave.ToolTipText = "Save <F10>";
    cmdCancel.Caption = "Close";
    cmdCancel.ToolTipText = "Cancel <Esc>";
    cmdCancel.Cancel = true;
    cmdReset.Caption = "Reset";
    cmdReset.ToolTipText = "Reset <F2>";
    StyleButton(cmdSave, AcceptColor);
    StyleButton(cmdCancel, CancelColor);

    lblAmount.Move(120, 165, 1095, 255);
    Amount.Move(1260, 120, 1455, 315);
    lblDesc.Move(120, 540, 1455, 255);
    for (int i = 0; i < 4; ++i) Desc[i].Move(120, 810 + i * 345, 6795, 315);
    const int buttonTop = 810 + 4 * 345 + 120;
    cmdSave.Move(3300, buttonTop, 1095, 375);
    cmdReset.Move(4560, buttonTop, 1095, 375);
    cmdCancel.Move(5820, buttonTop, 1095, 375);
    SetScaleWidth(7035);
    SetScaleHeight(buttonTop + 495);
    int tab = 0;
    Amount.TabIndex = tab++;
    for (ui::TextBox* d : Desc.Elements()) d->TabIndex = tab++;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdSave, &cmdCancel, &cmdReset}) c->TabIndex = tab++;

    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    cmdReset.Click = [this] { cmdReset_Click(); };
    for (ui::TextBox* d : Desc.Elements())
        d->Change = [this] {
            if (!Showing) cmdReset.Enabled = true;
        };
    auto next = [this](ui::TextBox* from) -> ui::TextBox* {
        if (from == &Amount) return &Desc[0];
        for (int i = 0; i < 3; ++i)
            if (from == &Desc[i]) return &Desc[i + 1];
        return &Desc[0];
    };
    std::vector<ui::TextBox*> boxes = {&Amount};
    for (ui::TextBox* d : Desc.Elements()) boxes.push_back(d);
    for (ui::TextBox* b : boxes) {
        b->KeyDown = [b, next](int& KeyCode, int) {
            if (KeyCode == ui::vbKeyF1) {
                KeyCode = 0;
                b->SetText("");
            } else if (KeyCode == ui::vbKeyReturn) {
                KeyCode = 0;
                next(b)->SetFocus();
            }
        };
        b->KeyPress = [](int& KeyAscii) {
            if (KeyAscii == ui::vbKeyReturn) KeyAscii = 0;
        };
    }
}

void frmCredit::Form_Load() {
    OkPressed = false;
    cmdReset.Enabled = false;
}

void frmCredit::Form_Activate() { ShowCreditRec(); }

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
    if (basic::Trim(Desc[0].Text()).empty()) {
        ui::MsgBox("At least one description line is required.", ui::vbExclamation, Caption);
        return;
    }
    // The amount as typed, cents rounded half to even; refused rather than read short or
    // beyond 32 bits.
    int32_t cents = 0;
    int32_t unused = 0;
    if (!ReadAmountBox(Amount.Text(), unused)) {
        const double v = std::fabs(basic::Val(Amount.Text()));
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
    cmdReset.Enabled = false;
}

void frmCredit::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode == ui::vbKeyF2) {
        KeyCode = 0;
        cmdReset_Click();
    }
}

void frmCredit::Form_QueryUnload(bool& Cancel, int UnloadMode) {
    (void)Cancel;
    if (UnloadMode == ui::vbFormControlMenu) OkPressed = false;
}

} // namespace workorders
