// workorders/dialogs/frmPayMethod.cpp -- the payment method dialog.
#include "workorders/dialogs/frmPayMethod.h"

#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "stores/PurchaseOrders.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"

namespace workorders {

// Asks for the payment method of a work order or, with ForPo set, of a purchase order. Form_Load
// fills the list and picks the method held in CurrWoTag or CurrPoTag; cmdOK_Click writes the
// choice to CurrWo or CurrPo. ForPo has to be set before the form loads and stay as it is, because
// it decides how list positions map to codes.
frmPayMethod::frmPayMethod() : ui::Form("frmPayMethod") {
    Caption = "Payment Method";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(3255, 1875);
    Use(ui::StandardWindow);
    MinButton = MaxButton = false;
    BackColor = lblPayMeth.BackColor = WoDialogColor;
    lblPayMeth.Caption = "Payment Method";
    PayMeth.Style = 2;
    cmdOK.UseRole(WoOkRole, [this] { cmdOK_Click(); });
    cmdCancel.UseRole(WoCancelRole, [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.Wide(lblPayMeth, 2775).Wide(PayMeth, 2775);
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
}

void frmPayMethod::Form_Load() {
    PayMeth.Clear();
    for (int code = 0; code < static_cast<int>(WorkOrders::PayMethodNames.size()); ++code)
        if (!(ForPo && code == WorkOrders::PayMethodSplit)) PayMeth.AddItem(WorkOrders::PayMethodNames[code]);
    if (ForPo) {
        int code = PurchaseOrders::CurrPoTag.Totals.PaymentMethod;
        // Leaving out the split entry moves the codes after it up one position.
        int pos = code > WorkOrders::PayMethodSplit ? code - 1 : code;
        if (pos <= 0 || pos >= PayMeth.ListCount()) pos = 3;   // an unpaid order suggests Check
        PayMeth.SetListIndex(pos);
    } else {
        const int code = WorkOrders::CurrWoTag.Totals.PaymentMethod;
        // A code beyond the end of the list falls back to entry 0, which OK refuses.
        PayMeth.SetListIndex(code < PayMeth.ListCount() ? code : 0);
    }
    OkPressed = false;
}

void frmPayMethod::cmdOK_Click() {
    const int pos = PayMeth.ListIndex();
    if (pos <= 0) {
        ui::MsgBox("Must select a payment method!", ui::vbExclamation + ui::vbOKOnly, "frmPayMethod");
        return;
    }
    // Undoes the shift made in Form_Load: position 8 becomes code 9. The 8 has to agree with
    // PayMethodSplit.
    if (ForPo) PurchaseOrders::CurrPo.Totals.PaymentMethod = static_cast<int16_t>(pos >= 8 ? pos + 1 : pos);
    else WorkOrders::CurrWo.Totals.PaymentMethod = static_cast<uint8_t>(pos);
    OkPressed = true;
    Hide();
}

void frmPayMethod::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}




} // namespace workorders
