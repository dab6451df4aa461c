// workorders/dialogs/frmWOPricing.cpp -- the price-level picker.
#include "workorders/dialogs/frmWOPricing.h"

#include "platform/ui/Layout.h"
#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"

namespace workorders {

// Lets the operator pick one of four price levels and leaves the word in
// WorkOrders::PricingChoice. Form_Load fills the list, Form_Activate pre-selects the current
// choice and sets up Cancel, and the two click handlers hide the form with OkPressed telling which
// one was used. CancelAllowed must therefore be set before Show, as ChooseWoPricing and
// ChooseNewWoPricing do.
frmWOPricing::frmWOPricing() : ui::Form("frmWOPricing") {
    Caption = "Workorder Pricing";
    UseOkCancelKeys(&cmdSelect, nullptr);
    UseMinimumSize(3030, 1875);
    Use(ui::StandardWindow);
    ControlBox = MinButton = MaxButton = false;
    BackColor = lblPricing.BackColor = WoDialogColor;
    lblPricing.Caption = "Pricing";
    WOTypeList.Style = 2;
    cmdSelect.UseRole(WoSelectRole, [this] { cmdSelect_Click(); });
    // Esc only while Cancel is allowed (Form_Activate).
    // Esc, taken before the focused box, cancels only while Cancel is offered.
    cmdCancel.UseRole(WoCancelPickerRole.WithCancel(false).WithKey(ui::vbKeyEscape), [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.CaptionWidth = 600;
    lay.Row(lblPricing, WOTypeList, 1935);
    lay.Buttons({&cmdSelect, &cmdCancel});
    lay.Fit();
}

void frmWOPricing::Form_Load() {
    WOTypeList.Clear();
    for (const char* name : {"Cost", "Wholesale", "Resale", "Retail"}) WOTypeList.AddItem(name);
}

void frmWOPricing::Form_Activate() {
    // Retail at index 3 is the fallback when PricingChoice matches none of the four names.
    // Form_Load has to have filled the list first.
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
    // Written on Select alone, so cancelling keeps the earlier choice.
    WorkOrders::PricingChoice = WOTypeList.Text();
    Hide();
}

void frmWOPricing::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}



bool ChooseWoPricing() {
    frmWOPricing f;
    f.CancelAllowed = true;
    f.Show(ui::vbModal);
    // OkPressed is read before Unload; closing the window without either button leaves it false.
    const bool ok = f.OkPressed;
    f.Unload();
    return ok;
}

std::string ChooseNewWoPricing() {
    frmWOPricing picker;
    picker.CancelAllowed = false;
    picker.Show(ui::vbModal);
    const bool ok = picker.OkPressed;
    picker.Unload();
    return ok ? WorkOrders::PricingChoice : std::string("Retail");
}

} // namespace workorders
