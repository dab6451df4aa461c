// purchasing/frmVendorEdit.h -- "Vendor Maintenance": one vendor of CurrVendor, edited or
// (ViewOnly, "Vendor View") shown read-only, with Prev and Next through the vendor list.
//
// The editor changes CurrVendor only; the vendor list writes it after Save. A step with
// changes pending asks first: Yes drops them, No keeps them by writing the vendor shown
// before the step, Cancel stays.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace purchasing {

class frmVendorEdit : public ui::Form {
public:
    bool OkPressed = false;   // left with Save; the edited vendor is in CurrVendor
    bool ViewOnly = false;    // read-only look-up (set before showing)

    ui::ControlArray<ui::Label> Label1{this, "Label1", 11};
    ui::TextBox VendorName{this, "VendorName"}, Contact{this, "Contact"}, address{this, "address"},
        City{this, "City"}, State{this, "State"}, Zip{this, "Zip"}, Phone1{this, "Phone1"},
        Phone1Ext{this, "Phone1Ext"}, Phone2{this, "Phone2"}, Phone3{this, "Phone3"},
        TaxIdNumber{this, "TaxIdNumber"};
    ui::CommandButton cmdSave{this, "cmdSave"}, cmdCancel{this, "cmdCancel"}, cmdReset{this, "cmdReset"},
        cmdPrev{this, "cmdPrev"}, cmdNext{this, "cmdNext"};

    frmVendorEdit();

    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdReset_Click();
    void cmdNext_Click();
    void cmdPrev_Click();

private:
    void Form_Load() override;
    void VendorToForm();
    void FormToVendor();
    void MarkChanged();
    void LockFields();
    void Step(int direction);

    bool Filling = false;     // VendorToForm is setting the boxes
};

} // namespace purchasing
