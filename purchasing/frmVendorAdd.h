// purchasing/frmVendorAdd.h -- "Vendor Add": asks for a new vendor's name, refuses one on
// file (or an empty one) and adds the vendor (AddVendor); CurrVendor then holds it.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace purchasing {

class frmVendorAdd : public ui::Form {
public:
    bool OkPressed = false;   // a vendor was added

    ui::Label Label1{this, "Label1"};
    ui::TextBox VendorName{this, "VendorName"};
    ui::Label Msg{this, "Msg"};
    ui::CommandButton cmdOK{this, "cmdOK"}, cmdCancel{this, "cmdCancel"};

    frmVendorAdd();

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
};

} // namespace purchasing
