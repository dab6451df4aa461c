// purchasing/frmVendorList.h -- "Vendors": the vendor list and the two loops that show it.
//
// The list shows the names of VendorCache (deleted, blank vendors left out) in alphabetical
// order. In maintenance mode a double-click and F10 edit; in select mode the chosen vendor
// goes back in CurrVendor with VendorChosen set; in view-only mode ("View Vendors") a choice
// is shown read-only in the vendor editor. The window writes the vendor file only through
// the vendor store (AddVendor, SaveVendor, DeleteVendor).
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace purchasing {

class frmVendorList : public ui::Form {
public:
    bool OkPressed = false;    // a vendor was selected
    bool MaintMode = false;    // maintenance mode: Select disabled, double-click and F10 edit
    bool SelectOnly = false;   // view-only mode: New, Edit and Delete hidden

    ui::ListBox VendorList{this, "VendorList"};
    ui::CommandButton cmdNew{this, "cmdNew"}, cmdDelete{this, "cmdDelete"}, cmdEdit{this, "cmdEdit"},
        cmdSelect{this, "cmdSelect"}, cmdCancel{this, "cmdCancel"};

    frmVendorList();

    void cmdNew_Click();
    void cmdDelete_Click();
    void cmdEdit_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void VendorList_DblClick();

    void AddNewVendor();
    void EditSelectedVendor();
    void DeleteSelectedVendor();
    bool CheckSelected();
};

// The vendor list loaded at the moment (the vendor editor's Prev and Next move it).
extern frmVendorList* LoadedVendorList;

// Whether the last VendorMaintenance was left with a choice (then in CurrVendor).
extern bool VendorChosen;
// True while a view-only vendor list is loaded.
extern bool VendorViewActive;

// The vendor list shown once: maintMode true from the main window's vendor command, false
// to pick a vendor (VendorChosen, CurrVendor).
void VendorMaintenance(bool maintMode);
// The vendor look-up of Ctrl+Alt+V: the list view-only, each choice shown read-only.
void ViewVendors();

} // namespace purchasing
