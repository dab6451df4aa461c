// workorders/dialogs/frmPayMethod.cpp -- the payment method dialog.
#include "workorders/dialogs/frmPayMethod.h"

#include "platform/ui/Application.h"
#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "stores/PurchaseOrders.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"

namespace workorders {

frmPayMethod::frmPayMethod() : ui::Form("frmPayMethod") {
    Caption = "Payment Method";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(3255, 1875);
    UseSavedState();
    UseSelectAllOnFocus();
    UseFontFactor();
    UseGlobalKeys();
    MinButton = false;
    MaxButton = false;
    BackColor = WoDialogColor;
    lblPayMeth.Caption = "Payment Method";
    lblPayMeth.BackColor = WoDialogColor;
    PayMeth.Style = 2;
    cmdOK.Caption = "OK";
    cmdOK.ToolTipText = "Accept <F10>";
    cmdOK.Default = true;
    cmdCancel.Caption = "Cancel";
    cmdCancel.ToolTipText = "Cancel <Esc>";
    cmdCancel.Cancel = true;
    StyleButton(cmdOK, AcceptColor);
    StyleButton(cmdCancel, CancelColor);
    lblPayMeth.Move(120, 120, 1500, 240);
    PayMeth.Move(120, 390, 2775, 315);
    cmdOK.Move(360, 840, 1215, 375);
    cmdCancel.Move(1680, 840, 1215, 375);
    SetScaleWidth(3015);
    SetScaleHeight(1335);
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmPayMethod::Form_Load() {
    PayMeth.Clear();
    for (int code = 0; code < static_cast<int>(WorkOrders::PayMethodNames.size()); ++code)
        if (!(ForPo && code == WorkOrders::PayMethodSplit)) PayMeth.AddItem(WorkOrders::PayMethodNames[code]);
    if (ForPo) {
        int code = PurchaseOrders::CurrPoTag.Totals.PaymentMethod;
        int pos = code > WorkOrders::PayMethodSplit ? code - 1 : code;
        if (pos <= 0 || pos >= PayMeth.ListCount()) pos = 3;   // an unpaid order suggests Check
        PayMeth.SetListIndex(pos);
    } else {
        const int code = WorkOrders::CurrWoTag.Totals.PaymentMethod;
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
