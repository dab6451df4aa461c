// workorders/dialogs/frmWOType.cpp -- the work-order type picker.
#include "workorders/dialogs/frmWOType.h"

#include "platform/ui/Layout.h"
#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"

namespace workorders {

frmWOType::frmWOType() : ui::Form("frmWOType") {
    Caption = "Workorder Type";
    // Enter selects and Esc cancels. With the control box off, the two buttons and their keys are
    // the ways out.
    UseOkCancelKeys(&cmdSelect, &cmdCancel);
    UseMinimumSize(3045, 1860);
    Use(ui::StandardWindow);
    ControlBox = MinButton = MaxButton = false;
    BackColor = lblType.BackColor = WoDialogColor;
    lblType.Caption = "Type";
    WOTypeList.Style = 2;
    cmdSelect.UseRole(WoSelectRole, [this] { cmdSelect_Click(); });
    cmdCancel.UseRole(WoCancelPickerRole, [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.CaptionWidth = 600;
    lay.Row(lblType, WOTypeList, 1935);
    lay.Buttons({&cmdSelect, &cmdCancel});
    lay.Fit();
}

// "Repair" must stay first, since Form_Activate falls back to index 0. Clear keeps a second load
// from doubling the list.
void frmWOType::Form_Load() {
    WOTypeList.Clear();
    for (const char* t : {"Repair", "Sales", "Estimate", "Warranty", "Sales 2", "Sales 3", "Sales 4"})
        WOTypeList.AddItem(t);
}

void frmWOType::Form_Activate() {
    // The default is set first and replaced only by an identical entry. The extra comparison
    // rejects a match that differs in case: "sales 3" leaves "Repair".
    WOTypeList.SetListIndex(0);
    const int i = WOTypeList.FindStringExact(WorkOrders::WoTypeChoice);
    if (i >= 0 && WOTypeList.List(i) == WorkOrders::WoTypeChoice) WOTypeList.SetListIndex(i);
}

// Hides without unloading, so the caller can still read OkPressed.
void frmWOType::cmdSelect_Click() {
    OkPressed = true;
    WorkOrders::WoTypeChoice = WOTypeList.Text();
    Hide();
}

void frmWOType::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}




bool ChooseWoType() {
    frmWOType f;
    f.Show(ui::vbModal);
    // Read before Unload, while the form's state is still intact.
    const bool ok = f.OkPressed;
    f.Unload();
    return ok;
}

} // namespace workorders
