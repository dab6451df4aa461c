// purchasing/frmVendorAdd.cpp -- the add-vendor dialog.
#include "purchasing/frmVendorAdd.h"

#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/WindowUtilities.h"
#include "stores/Vendors.h"

namespace purchasing {

frmVendorAdd::frmVendorAdd() : ui::Form("frmVendorAdd") {
    Caption = "Vendor Add";
    UseSavedState();
    UseMinimumSize(5070, 2010);
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseSelectAllOnFocus();
    UseFontFactor();
    UseGlobalKeys();
    MinButton = false;
    MaxButton = false;

    Label1.Caption = "Vendor Name";
    VendorName.MaxLength = 31;
    Msg.Caption = "Enter vendor to add.";
    cmdOK.Caption = "OK";
    cmdOK.ToolTipText = "Save <F10>";
    cmdOK.Default = true;
    cmdCancel.Caption = "Cancel";
    cmdCancel.ToolTipText = "Cancel <Esc>";
    cmdCancel.Cancel = true;
    ui::Layout lay(*this);
    lay.CaptionWidth = 1215;
    lay.Row(Label1, VendorName, 3375);
    lay.Wide(Msg, 4575, 255);
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();

    common::SetUpperCase(VendorName);
    VendorName.KeyDown = [this](int& KeyCode, int Shift) {
        if (KeyCode == ui::vbKeyF1 && Shift == 0) {
            KeyCode = 0;
            VendorName.SetText("");
        }
    };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmVendorAdd::Form_Load() { OkPressed = false; }

void frmVendorAdd::cmdOK_Click() {
    const std::string name = basic::Trim(VendorName.Text());
    // A vendor without a name would never show in the list, and a blank name matches
    // every deleted vendor.
    if (name.empty()) {
        ui::MsgBox("Enter the name of the vendor to add.", ui::vbExclamation + ui::vbOKOnly, Name);
        return;
    }
    Msg.Caption = "Looking for duplicate...";
    Refresh();
    // Another workstation may have added the vendor since this list was read.
    Vendors::LoadVendors();
    if (Vendors::FindVendor(name) >= 0) {
        ui::MsgBox("Vendor\r" + name + "\ralready exists.", ui::vbExclamation + ui::vbOKOnly, Name);
        Msg.Caption = name + " already exists.";
        MousePointer = ui::vbDefault;
        return;
    }
    Msg.Caption = "Adding " + name + " to Vendor files.";
    Refresh();
    Vendors::AddVendor(name);
    Msg.Caption = name + " added.";
    ui::MsgBox(name + " added.", ui::vbOKOnly, Name);
    MousePointer = ui::vbDefault;
    OkPressed = true;
    Hide();
}

void frmVendorAdd::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

} // namespace purchasing
