// workorders/dialogs/frmWOType.cpp -- the work-order type picker.
#include "workorders/dialogs/frmWOType.h"

#include "common/WindowState.h"
#include "common/WindowUtilities.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/WoDialogLook.h"

namespace workorders {

frmWOType::frmWOType() : ui::Form("frmWOType") {
    Caption = "Workorder Type";
    UseOkCancelKeys(&cmdSelect, &cmdCancel);
    UseMinimumSize(3045, 1860);
    UseSavedState();
    UseSelectAllOnFocus();
    UseFontFactor();
    UseGlobalKeys();
    ControlBox = false;
    MinButton = false;
    MaxButton = false;
    BackColor = WoDialogColor;
    lblType.Caption = "Type";
    lblType.BackColor = WoDialogColor;
    WOTypeList.Style = 2;
    cmdSelect.Caption = "Select";
    cmdSelect.ToolTipText = "Select this type <F10>";
    cmdSelect.Default = true;
    cmdCancel.Caption = "Cancel";
    cmdCancel.ToolTipText = "Close this window <Esc>";
    cmdCancel.Cancel = true;
    StyleButton(cmdSelect, AcceptColor);
    StyleButton(cmdCancel, CancelColor);
    lblType.Move(120, 165, 600, 240);
    WOTypeList.Move(780, 120, 1935, 315);
    cmdSelect.Move(300, 600, 1095, 375);
    cmdCancel.Move(1620, 600, 1095, 375);
    SetScaleWidth(2835);
    SetScaleHeight(1095);
    cmdSelect.Click = [this] { cmdSelect_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmWOType::Form_Load() {
    WOTypeList.Clear();
    for (const char* t : {"Repair", "Sales", "Estimate", "Warranty", "Sales 2", "Sales 3", "Sales 4"})
        WOTypeList.AddItem(t);
}

void frmWOType::Form_Activate() {
    WOTypeList.SetListIndex(0);
    const int i = WOTypeList.FindStringExact(WorkOrders::WoTypeChoice);
    if (i >= 0 && WOTypeList.List(i) == WorkOrders::WoTypeChoice) WOTypeList.SetListIndex(i);
}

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
    const bool ok = f.OkPressed;
    f.Unload();
    return ok;
}

} // namespace workorders
