// workorders/dialogs/frmPaySplit10.cpp -- the split payments dialog.
#include "workorders/dialogs/frmPaySplit10.h"

#include <array>

#include "platform/basic/Convert.h"
#include "platform/basic/Format.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/Amounts.h"
#include "common/DayNumbers.h"
#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"
#include "workorders/dialogs/WoDialogText.h"

namespace workorders {

using namespace WorkOrders;

namespace {

// Spreads the total of CurrWo over rows of method, amount and date. Form_Load fills the method
// lists and the total, and Form_Activate then copies the stored split slots into the boxes. While
// the user works, the control events keep the sums, the enabled boxes and the Changed flag up to
// date, but CurrWo is only read. cmdSave_Click alone writes the slots, after all rows have passed
// its checks. Changed decides whether Cancel asks first, and OkPressed tells the caller how the
// dialog ended.
bool AmountAboveZero(const std::string& text, int32_t& cents) {
    return ReadScaled(text, 100, cents) && cents > 0;
}

} // namespace

frmPaySplit10::frmPaySplit10() : ui::Form("frmPaySplit10") {
    Caption = "Split Payment Amounts";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(7215, 6315);
    Use(ui::StandardWindow);
    MinButton = MaxButton = false;
    BackColor = WoDialogColor;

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
    }
    lblWoTot.Caption = "WO Total";
    lblPayTot.Caption = "Splits Total";
    lblPayDiff.Caption = "Difference";
    // These three boxes hold computed figures, so they are locked and left out of the tab order.
    for (auto [l, b] : {std::pair{&lblWoTot, &WoTot}, std::pair{&lblPayTot, &PayTot}, std::pair{&lblPayDiff, &PayDiff}}) {
        l->BackColor = WoDialogColor;
        b->Alignment = ui::vbRightJustify;
        b->Locked = true;
        b->TabStop = false;
        b->BackColor = ui::vbButtonFace;
    }
    cmdSave.UseRole(WoSaveRole.WithTip("Accept <F10>"), [this] { cmdSave_Click(); });
    cmdCancel.UseRole(WoCancelRole, [this] { cmdCancel_Click(); });
    cmdCancel.CausesValidation = false;   // leaving never waits for a box's check

    // One payment a row: the methods, the amounts with the totals under them, the dates.
    constexpr int rowHeight = 315;
    ui::Layout lay(*this);
    lay.Gap = 60;
    lay.RowGap = 90;
    lay.CaptionWidth = 930;
    lay.TabAlongRows = true; // method, amount, date of one payment, then the next
    for (int i = 0; i < SplitCount; ++i) lay.Row(lblMeth[i], PayMeth[i], 1500, rowHeight);
    lay.NextColumn();
    for (int i = 0; i < SplitCount; ++i) lay.Row(lblAmt[i], PayAmt[i], 1170, rowHeight);
    lay.Space(120);
    lay.Row(lblWoTot, WoTot, 1170, rowHeight).Row(lblPayTot, PayTot, 1170, rowHeight);
    lay.Row(lblPayDiff, PayDiff, 1170, rowHeight);
    lay.NextColumn();
    lay.CaptionWidth = 780;
    for (int i = 0; i < SplitCount; ++i) lay.Row(lblDate[i], PayDate[i], 1215, rowHeight);
    lay.Buttons({&cmdSave, &cmdCancel});
    lay.Fit();


    // Three events share one handler, so a row is brought in line however its method was set.
    // Leaving the list runs it as well, which repeats the refusal while the row still stands on
    // Split.
    PayMeth.On(&ui::ComboBox::Click, [this](int Index) { PayMeth_Choice(Index); });
    PayMeth.On(&ui::ComboBox::Change, [this](int Index) { PayMeth_Choice(Index); });
    PayMeth.On(&ui::ComboBox::LostFocus, [this](int Index) { PayMeth_Choice(Index); });
    // The row index is dropped because the sums are built afresh from all rows.
    PayAmt.On(&ui::TextBox::Change, [this](int) { PayAmt_Change(); });
    PayAmt.On(&ui::TextBox::Validate, [this](int Index, bool& Cancel) { PayAmt_Validate(Index, Cancel); });
    PayAmt.On(&ui::TextBox::LostFocus, [this](int Index) {
        PayAmt[Index].SetText(common::TwoDecimals(basic::Val(PayAmt[Index].Text())));
    });
    PayAmt.On(&ui::TextBox::GotFocus, [this](int Index) { common::SelectAllText(PayAmt[Index]); });
    PayDate.On(&ui::TextBox::Change, [this](int) { Changed = true; });
    PayDate.On(&ui::TextBox::Validate, [this](int Index, bool& Cancel) { PayDate_Validate(Index, Cancel); });
    PayDate.On(&ui::TextBox::GotFocus, [this](int Index) { common::SelectAllText(PayDate[Index]); });
    PayDate.On(&ui::TextBox::KeyPress, [this](int Index, int& KeyAscii) {
        if (KeyAscii == '*') {
            // Zeroing the key swallows the asterisk, so that only today's date ends up in the box.
            KeyAscii = 0;
            PayDate[Index].SetText(TodayText());
        }
    });
    // Enter goes along the row, from its date to the next row's method (the last row's to
    // the first); a method without payment keeps the focus.
    for (int i = 0; i < SplitCount; ++i) {
        UseF1Empties({&PayAmt[i], &PayDate[i]});
        UseEnterMovesOn({&PayMeth[i], &PayAmt[i], &PayDate[i], &PayMeth[(i + 1) % SplitCount]});
    }
}

void frmPaySplit10::Form_Load() {
    for (int i = 0; i < SplitCount; ++i) {
        PayMeth[i].Clear();
        // Names are added in the order of PayMethodNames, so a list position is also the code kept
        // in SplitType. Sorting or skipping names here would change the meaning of stored codes.
        for (const std::string& name : WorkOrders::PayMethodNames) PayMeth[i].AddItem(name);
    }
    WoTot.SetText(MoneyText(CurrWo.Totals.WorkorderTotal));
}

void frmPaySplit10::Form_Activate() {
    const WoTotalsRec& t = CurrWo.Totals;
    for (int i = 0; i < SplitCount; ++i) {
        // A stored code beyond the end of the list falls back to 0, the row for no payment.
        const int code = t.SplitType[i] < PayMeth[i].ListCount() ? t.SplitType[i] : 0;
        // A row already on its code gets a direct call, so its boxes are enabled or disabled
        // without relying on an event from an index that does not change. The method is set before
        // amount and date because the handler empties both for position 0.
        if (PayMeth[i].ListIndex() == code) PayMeth_Choice(i);
        else PayMeth[i].SetListIndex(code);
        if (code == 0) {
            PayAmt[i].SetText("");
            PayDate[i].SetText("");
        } else {
            PayAmt[i].SetText(MoneyText(t.SplitAmount[i]));
            // A stored date of 0 appears as today's date.
            PayDate[i].SetText(basic::Format(common::DateFromFile(t.SplitDate[i]), "mm/dd/yyyy"));
        }
    }
    // Must stay last: filling the boxes runs the change handlers, which set the flag although the
    // user has done nothing yet.
    Changed = false;
}

void frmPaySplit10::PayMeth_Choice(int Index) {
    const int pos = PayMeth[Index].ListIndex();
    if (pos == PayMethodSplit) {
        ui::MsgBox("Can not split a SPLIT payment!", ui::vbExclamation + ui::vbOKOnly, Caption);
        // The refused choice stays selected in the list, which is why cmdSave_Click tests for it
        // again.
        return;
    }
    const bool none = pos == 0;
    if (none) {
        PayAmt[Index].SetText("");
        PayDate[Index].SetText("");
    }
    PayAmt[Index].Enabled = !none;
    PayDate[Index].Enabled = !none;
    // The comparison is with the stored code, and the flag is only ever raised here; picking the
    // stored method again does not lower it.
    if (pos != CurrWo.Totals.SplitType[Index]) Changed = true;
}

// Recomputes both sums on each edit. With a total of 123.45 and rows of 100 and 23.44 it shows
// 123.44 and a difference of 0.01. An empty box counts as 0.
void frmPaySplit10::PayAmt_Change() {
    double sum = 0;
    for (int i = 0; i < SplitCount; ++i) sum += basic::Val(PayAmt[i].Text());
    PayTot.SetText(common::TwoDecimals(sum));
    PayDiff.SetText(common::TwoDecimals(basic::Val(WoTot.Text()) - sum));
    Changed = true;
}

void frmPaySplit10::PayAmt_Validate(int Index, bool& Cancel) {
    int32_t cents = 0;
    if (!AmountAboveZero(PayAmt[Index].Text(), cents)) {
        ui::MsgBox("Amount must be greater than 0.00", ui::vbExclamation, Caption);
        // Cancel holds the focus in the box until the amount is above zero.
        Cancel = true;
    }
}

void frmPaySplit10::PayDate_Validate(int Index, bool& Cancel) {
    const std::string text = basic::Trim(PayDate[Index].Text());
    // An empty date may be left for now; cmdSave_Click insists on one for each row that has a
    // method.
    if (text.empty()) return;
    int32_t serial = 0;
    if (!ReadTypedDate(text, serial)) {
        ui::MsgBox("Date format is mm/dd/yyyy", ui::vbExclamation, Caption);
        Cancel = true;
        return;
    }
    // Rewrites a readable date in full, so 3/5/24 becomes 03/05/2024.
    PayDate[Index].SetText(basic::Format(serial, "mm/dd/yyyy"));
}

void frmPaySplit10::cmdSave_Click() {
    WoTotalsRec& t = CurrWo.Totals;
    int32_t paid = 0;
    // Only a PAID order has to be covered exactly; another status, such as ON ACCT, may be paid in
    // part. The comparison is in whole cents, 123.45 being read as 12345, so no rounding can upset
    // it.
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
        // The check also fills serials, which the writing pass below uses. An empty date fails
        // here too.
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
    // Nothing in this pass can refuse a row, so the slots are written together or not at all.
    for (int i = 0; i < SplitCount; ++i) {
        const int pos = PayMeth[i].ListIndex();
        if (pos <= 0) {
            t.SplitType[i] = 0;
            t.SplitAmount[i] = 0;
            // Without a payment in it, the first slot carries the order's closed date, while the
            // others get 0.
            t.SplitDate[i] = i == 0 ? t.Date[WorkOrders::DateClosed] : 0;
        } else {
            t.SplitType[i] = static_cast<uint8_t>(pos);
            t.SplitAmount[i] = cents[i];
            t.SplitDate[i] = common::DateToFile(serials[i]);
        }
    }
    OkPressed = true;
    // Hiding ends the modal Show but keeps the form alive, so the caller can still read OkPressed.
    Hide();
}

void frmPaySplit10::cmdCancel_Click() {
    // Since CurrWo is untouched until Save, discarding needs no undo. The question appears only if
    // something was changed.
    if (Changed &&
        ui::MsgBox("Discard changes?", ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton1, Caption) == ui::vbNo)
        return;
    OkPressed = false;
    Hide();
}




} // namespace workorders
