// workorders/dialogs/frmPaySplit10.cpp -- the split payments dialog.
#include "workorders/dialogs/frmPaySplit10.h"

#include <array>

#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/WindowState.h"
#include "common/Utilities.h"
#include "common/WindowUtilities.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"
#include "workorders/dialogs/WoDialogText.h"

namespace workorders {

using namespace WorkOrders;

namespace {

bool AmountAboveZero(const std::string& text, int32_t& cents) {
    return ReadScaled(text, 100, cents) && cents > 0;
}

} // namespace

frmPaySplit10::frmPaySplit10() : ui::Form("frmPaySplit10") {
    Caption = "Split Payment Amounts";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(7215, 6315);
    UseSavedState();
    UseSelectAllOnFocus();
    UseFontFactor();
    UseGlobalKeys();
    MinButton = false;
    MaxButton = false;
    BackColor = WoDialogColor;

    int y = 120;
    for (int i = 0; i < SplitCount; ++i) {
        const std::string n = std::to_string(i + 1);
        lblMeth[i].Caption = "Method #" + n;
        lblAmt[i].Caption = "Amount #" + n;
        lblDate[i].Caption = "Date #" + n;
        for (ui::Label* l : {&lblMeth[i], &lblAmt[i], &lblDate[i]}) l->BackColor = WoDialogColor;
        PayMeth[i].Style = 2;
        PayAmt[i].MaxLength = 10;
        PayAmt[i].Alignment = ui::vbRightJustify;
        PayDate[i].MaxLength = 10;
        lblMeth[i].Move(120, y + 45, 930, 255);
        PayMeth[i].Move(1080, y, 1500, 315);
        lblAmt[i].Move(2700, y + 45, 930, 255);
        PayAmt[i].Move(3660, y, 1170, 300);
        lblDate[i].Move(4950, y + 45, 780, 255);
        PayDate[i].Move(5760, y, 1215, 300);
        y += 405;
    }
    y += 120;
    lblWoTot.Caption = "WO Total";
    lblPayTot.Caption = "Splits Total";
    lblPayDiff.Caption = "Difference";
    for (auto [l, b] : {std::pair{&lblWoTot, &WoTot}, std::pair{&lblPayTot, &PayTot}, std::pair{&lblPayDiff, &PayDiff}}) {
        l->BackColor = WoDialogColor;
        l->Move(2700, y + 45, 930, 255);
        b->Move(3660, y, 1170, 300);
        b->Alignment = ui::vbRightJustify;
        b->Locked = true;
        b->TabStop = false;
        b->BackColor = ui::vbButtonFace;
        y += 405;
    }
    cmdSave.Caption = "Save";
    cmdSave.ToolTipText = "Accept <F10>";
    cmdCancel.Caption = "Cancel";
    cmdCancel.ToolTipText = "Cancel <Esc>";
    cmdCancel.Cancel = true;
    cmdCancel.CausesValidation = false;   // leaving never waits for a box's check
    StyleButton(cmdSave, AcceptColor);
    StyleButton(cmdCancel, CancelColor);
    cmdSave.Move(4440, y, 1215, 375);
    cmdCancel.Move(5760, y, 1215, 375);
    SetScaleWidth(7095);
    SetScaleHeight(y + 495);

    int tab = 0;
    for (int i = 0; i < SplitCount; ++i) {
        PayMeth[i].TabIndex = tab++;
        PayAmt[i].TabIndex = tab++;
        PayDate[i].TabIndex = tab++;
    }
    cmdSave.TabIndex = tab++;
    cmdCancel.TabIndex = tab++;

    PayMeth.On(&ui::ComboBox::Click, [this](int Index) { PayMeth_Choice(Index); });
    PayMeth.On(&ui::ComboBox::Change, [this](int Index) { PayMeth_Choice(Index); });
    PayMeth.On(&ui::ComboBox::LostFocus, [this](int Index) { PayMeth_Choice(Index); });
    PayMeth.On(&ui::ComboBox::KeyDown, [this](int Index, int& KeyCode, int) {
        if (KeyCode != ui::vbKeyReturn) return;
        KeyCode = 0;
        if (PayAmt[Index].Enabled) PayAmt[Index].SetFocus();
    });
    PayAmt.On(&ui::TextBox::Change, [this](int) { PayAmt_Change(); });
    PayAmt.On(&ui::TextBox::Validate, [this](int Index, bool& Cancel) { PayAmt_Validate(Index, Cancel); });
    PayAmt.On(&ui::TextBox::LostFocus, [this](int Index) {
        PayAmt[Index].SetText(basic::Format(basic::Val(PayAmt[Index].Text()), "0.00"));
    });
    PayAmt.On(&ui::TextBox::GotFocus, [this](int Index) { common::SelectAllText(PayAmt[Index]); });
    PayAmt.On(&ui::TextBox::KeyDown, [this](int Index, int& KeyCode, int) {
        if (KeyCode == ui::vbKeyF1) {
            KeyCode = 0;
            PayAmt[Index].SetText("");
        } else if (KeyCode == ui::vbKeyReturn) {
            KeyCode = 0;
            PayDate[Index].SetFocus();
        }
    });
    PayDate.On(&ui::TextBox::Change, [this](int) { Changed = true; });
    PayDate.On(&ui::TextBox::Validate, [this](int Index, bool& Cancel) { PayDate_Validate(Index, Cancel); });
    PayDate.On(&ui::TextBox::GotFocus, [this](int Index) { common::SelectAllText(PayDate[Index]); });
    PayDate.On(&ui::TextBox::KeyDown, [this](int Index, int& KeyCode, int) {
        if (KeyCode == ui::vbKeyF1) {
            KeyCode = 0;
            PayDate[Index].SetText("");
        } else if (KeyCode == ui::vbKeyReturn) {
            KeyCode = 0;
            PayMeth[(Index + 1) % SplitCount].SetFocus();
        }
    });
    PayAmt.On(&ui::TextBox::KeyPress, [](int, int& KeyAscii) {
        if (KeyAscii == ui::vbKeyReturn) KeyAscii = 0;
    });
    PayDate.On(&ui::TextBox::KeyPress, [this](int Index, int& KeyAscii) {
        if (KeyAscii == ui::vbKeyReturn) KeyAscii = 0;
        if (KeyAscii == '*') {
            KeyAscii = 0;
            PayDate[Index].SetText(TodayText());
        }
    });
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmPaySplit10::Form_Load() {
    for (int i = 0; i < SplitCount; ++i) {
        PayMeth[i].Clear();
        for (const std::string& name : WorkOrders::PayMethodNames) PayMeth[i].AddItem(name);
    }
    WoTot.SetText(MoneyText(CurrWo.Totals.WorkorderTotal));
}

void frmPaySplit10::Form_Activate() {
    const WoTotalsRec& t = CurrWo.Totals;
    for (int i = 0; i < SplitCount; ++i) {
        const int code = t.SplitType[i] < PayMeth[i].ListCount() ? t.SplitType[i] : 0;
        if (PayMeth[i].ListIndex() == code) PayMeth_Choice(i);
        else PayMeth[i].SetListIndex(code);
        if (code == 0) {
            PayAmt[i].SetText("");
            PayDate[i].SetText("");
        } else {
            PayAmt[i].SetText(MoneyText(t.SplitAmount[i]));
            PayDate[i].SetText(basic::Format(common::DateFromFile(t.SplitDate[i]), "mm/dd/yyyy"));
        }
    }
    Changed = false;
}

void frmPaySplit10::PayMeth_Choice(int Index) {
    const int pos = PayMeth[Index].ListIndex();
    if (pos == PayMethodSplit) {
        ui::MsgBox("Can not split a SPLIT payment!", ui::vbExclamation + ui::vbOKOnly, Caption);
        return;
    }
    const bool none = pos == 0;
    if (none) {
        PayAmt[Index].SetText("");
        PayDate[Index].SetText("");
    }
    PayAmt[Index].Enabled = !none;
    PayDate[Index].Enabled = !none;
    if (pos != CurrWo.Totals.SplitType[Index]) Changed = true;
}

void frmPaySplit10::PayAmt_Change() {
    double sum = 0;
    for (int i = 0; i < SplitCount; ++i) sum += basic::Val(PayAmt[i].Text());
    PayTot.SetText(basic::Format(sum, "0.00"));
    PayDiff.SetText(basic::Format(basic::Val(WoTot.Text()) - sum, "0.00"));
    Changed = true;
}

void frmPaySplit10::PayAmt_Validate(int Index, bool& Cancel) {
    int32_t cents = 0;
    if (!AmountAboveZero(PayAmt[Index].Text(), cents)) {
        ui::MsgBox("Amount must be greater than 0.00", ui::vbExclamation, Caption);
        Cancel = true;
    }
}

void frmPaySplit10::PayDate_Validate(int Index, bool& Cancel) {
    const std::string text = basic::Trim(PayDate[Index].Text());
    if (text.empty()) return;
    int32_t serial = 0;
    if (!ReadTypedDate(text, serial)) {
        ui::MsgBox("Date format is mm/dd/yyyy", ui::vbExclamation, Caption);
        Cancel = true;
        return;
    }
    PayDate[Index].SetText(basic::Format(serial, "mm/dd/yyyy"));
}

void frmPaySplit10::cmdSave_Click() {
    WoTotalsRec& t = CurrWo.Totals;
    int32_t paid = 0;
    if (basic::Trim(CurrWo.Status) == "PAID" &&
        (!ReadScaled(PayTot.Text(), 100, paid) || paid != t.WorkorderTotal)) {
        ui::MsgBox("Total of payments must = " + MoneyText(t.WorkorderTotal), ui::vbExclamation, Caption);
        return;
    }
    // Every row is checked before any is written, so a refused row leaves the order as it was.
    std::array<int32_t, SplitCount> cents{}, serials{};
    for (int i = 0; i < SplitCount; ++i) {
        const int pos = PayMeth[i].ListIndex();
        if (pos <= 0) continue;
        if (pos == PayMethodSplit) {
            ui::MsgBox("Can not split a SPLIT payment!", ui::vbExclamation + ui::vbOKOnly, Caption);
            PayMeth[i].SetFocus();
            return;
        }
        if (!ReadTypedDate(basic::Trim(PayDate[i].Text()), serials[i])) {
            ui::MsgBox("Date must be entered for any payments.", ui::vbExclamation, Caption);
            PayDate[i].SetFocus();
            return;
        }
        if (!AmountAboveZero(PayAmt[i].Text(), cents[i])) {
            ui::MsgBox("Amount must be greater than 0.00", ui::vbExclamation, Caption);
            PayAmt[i].SetFocus();
            return;
        }
    }
    for (int i = 0; i < SplitCount; ++i) {
        const int pos = PayMeth[i].ListIndex();
        if (pos <= 0) {
            t.SplitType[i] = 0;
            t.SplitAmount[i] = 0;
            t.SplitDate[i] = i == 0 ? t.Date[WorkOrders::DateClosed] : 0;
        } else {
            t.SplitType[i] = static_cast<uint8_t>(pos);
            t.SplitAmount[i] = cents[i];
            t.SplitDate[i] = common::DateToFile(serials[i]);
        }
    }
    OkPressed = true;
    Hide();
}

void frmPaySplit10::cmdCancel_Click() {
    if (Changed &&
        ui::MsgBox("Discard changes?", ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton1, Caption) == ui::vbNo)
        return;
    OkPressed = false;
    Hide();
}




} // namespace workorders
