// purchasing/frmPOTotals.h -- "Purchase Order Totals": the header of a purchase order (the
// employee, the vendor's invoice number, shipping, tax and total of the vendor's invoice,
// the vendor's tax id), for a new order or for the order being edited (ChangeHeader).
//
// Save writes the header into CurrPo from CurrVendor and the boxes, then hides; the caller
// reads the boxes too and unloads the dialog.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace purchasing {

class frmPOTotals : public ui::Form {
public:
    bool OkPressed = false;
    bool ChangeHeader = false;

    ui::Label lblEmpList{this, "lblEmpList"};
    ui::ComboBox EmpList{this, "EmpList"};
    ui::CheckBox Check1{this, "Check1"};
    ui::Label lblVendorInvNum{this, "lblVendorInvNum"};
    ui::TextBox VendorInvNum{this, "VendorInvNum"};
    ui::Label lblShippingCharge{this, "lblShippingCharge"};
    ui::TextBox ShippingCharge{this, "ShippingCharge"};
    ui::Label lblTax{this, "lblTax"};
    ui::TextBox Tax{this, "Tax"};
    ui::Label lblInvoiceTotal{this, "lblInvoiceTotal"};
    ui::TextBox InvoiceTotal{this, "InvoiceTotal"};
    ui::Label lblVendorTaxId{this, "lblVendorTaxId"};
    ui::TextBox VendorTaxId{this, "VendorTaxId"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmPOTotals();

    void cmdSave_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Check1_Click();
    void AmountBox_Validate(ui::TextBox& box, bool& Cancel);
    bool FillEmpList();
    bool Loading = false;
};

// An amount box's text in cents (its value times 100, half to even); false when the text
// is no number or the cents do not fit in 32 bits.
bool AmountCents(const std::string& text, int32_t& cents);

} // namespace purchasing
