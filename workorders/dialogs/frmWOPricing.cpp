// workorders/dialogs/frmWOPricing.cpp -- the price-level picker.
#include "workorders/dialogs/frmWOPricing.h"

#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"

namespace workorders {

frmWOPricing::frmWOPricing() : ui::Form("frmWOPricing") {
    Caption = "Workorder Pricing";
    UseOkCancelKeys(&cmdSelect, nullptr);
    UseMinimumSize(3030, 1875);
    UseSavedState();
    UseSelectAllOnFocus();
    UseFontFactor();
    UseGlobalKeys();
    ControlBox = false;
    MinButton = false;
    MaxButton = false;
    BackColor = WoDialogColor;
    lblPricing.Caption = "Pricing";
    lblPricing.BackColor = WoDialogColor;
    WOTypeList.Style = 2;
    cmdSelect.Caption = "Select";
    cmdSelect.ToolTipText = "Select this type <F10>";
    cmdSelect.Default = true;
    cmdCancel.Caption = "Cancel";
    cmdCancel.ToolTipText = "Close this window <Esc>";
    StyleButton(cmdSelect, AcceptColor);
    StyleButton(cmdCancel, CancelColor);
    lblPricing.Move(120, 165, 600, 240);
    WOTypeList.Move(780, 120, 1935, 315);
    cmdSelect.Move(300, 600, 1095, 375);
    cmdCancel.Move(1620, 600, 1095, 375);
    SetScaleWidth(2835);
    SetScaleHeight(1095);
    cmdSelect.Click = [this] { cmdSelect_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmWOPricing::Form_Load() {
    WOTypeList.Clear();
    for (const char* name : {"Cost", "Wholesale", "Resale", "Retail"}) WOTypeList.AddItem(name);
}

void frmWOPricing::Form_Activate() {
    WOTypeList.SetListIndex(3);
    for (int i = 0; i < WOTypeList.ListCount(); ++i)
        if (WOTypeList.List(i) == WorkOrders::PricingChoice) {
            WOTypeList.SetListIndex(i);
            break;
        }
    cmdCancel.Visible = CancelAllowed;
    cmdCancel.Enabled = CancelAllowed;
    cmdCancel.Cancel = CancelAllowed;
}

void frmWOPricing::cmdSelect_Click() {
    OkPressed = true;
    WorkOrders::PricingChoice = WOTypeList.Text();
    Hide();
}

void frmWOPricing::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

void frmWOPricing::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;   // no way out while Cancel is not offered
        if (cmdCancel.Enabled) cmdCancel_Click();
    }
}



bool ChooseWoPricing() {
    frmWOPricing f;
    f.CancelAllowed = true;
    f.Show(ui::vbModal);
    const bool ok = f.OkPressed;
    f.Unload();
    return ok;
}

} // namespace workorders
