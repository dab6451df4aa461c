// purchasing/frmVendorAdd.cpp -- the add-vendor dialog.
#include "purchasing/frmVendorAdd.h"

#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/WindowUtilities.h"
#include "stores/Vendors.h"

namespace purchasing {

// Asks for one vendor name and adds it to the vendor files unless it is empty or already there.
// The constructor sets up the window; cmdOK_Click then checks the name, reloads the vendors, looks
// for a duplicate and only then adds. A refused name leaves the window open for another try, while
// success sets OkPressed and hides it. The caller reads OkPressed before it unloads the dialog.
frmVendorAdd::frmVendorAdd() : ui::Form("frmVendorAdd") {
    Caption = "Vendor Add";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(5070, 2010);
    Use(ui::StandardWindow);
    MinButton = MaxButton = false;

    Label1.Caption = "Vendor Name";
    VendorName.MaxLength = 31;
    common::SetUpperCase(VendorName);
    VendorName.UseF1Empties();
    Msg.Caption = "Enter vendor to add.";
    cmdOK.UseRole(common::OkRole.WithTip("Save <F10>"), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.CaptionWidth = 1215;
    lay.Row(Label1, VendorName, 3375);
    lay.Wide(Msg, 4575, 255);
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
}

void frmVendorAdd::Form_Load() { OkPressed = false; }

void frmVendorAdd::cmdOK_Click() {
    // Trimmed before both tests, so a name of spaces counts as empty and stray spaces cannot hide
    // a duplicate.
    const std::string name = basic::Trim(VendorName.Text());
    // A vendor without a name would never show in the list, and a blank name matches
    // every deleted vendor.
    if (name.empty()) {
        ui::MsgBox("Enter the name of the vendor to add.", ui::vbExclamation + ui::vbOKOnly, Name);
        return;
    }
    Msg.Caption = "Looking for duplicate...";
    // Repaints now, so that the message is seen while the vendors are being read.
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
    // Set only after AddVendor has returned; the vendor list then takes the new name from
    // CurrVendor.
    OkPressed = true;
    Hide();
}

void frmVendorAdd::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

} // namespace purchasing
