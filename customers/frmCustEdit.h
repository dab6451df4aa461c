// customers/frmCustEdit.h -- the customer editor: one customer with its e-mail address,
// Prev and Next through the search window's result list, the customer's vehicles.
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace customers {

class frmCustEdit : public ui::Form {
public:
    bool Saved = false;   // closed by Save with the customer written (or nothing to write)
    bool Dirty = false;   // a field changed since the record was shown
    bool IsNew = false;   // a new customer not yet written; set by the caller before Load
    bool NoList = false;  // opened outside the search: no Prev and Next

    ui::Label lblCustomerNumber{this, "lblCustomerNumber"};
    ui::TextBox CustomerNumber{this, "CustomerNumber"};
    ui::Label lblDate{this, "lblDate"};
    ui::TextBox Date{this, "Date"};
    ui::Label lblLastname{this, "lblLastname"};
    ui::TextBox Lastname{this, "Lastname"};
    ui::Label lblFirstname{this, "lblFirstname"};
    ui::TextBox Firstname{this, "Firstname"};
    ui::Label lblSpouse{this, "lblSpouse"};
    ui::TextBox Spouse{this, "Spouse"};
    ui::Label lblSpouseLastname{this, "lblSpouseLastname"};
    ui::TextBox SpouseLastname{this, "SpouseLastname"};
    ui::Label lblAddress{this, "lblAddress"};
    ui::TextBox Address{this, "Address"};
    ui::Label lblCity{this, "lblCity"};
    ui::TextBox City{this, "City"};
    ui::Label lblState{this, "lblState"};
    ui::TextBox State{this, "State"};
    ui::Label lblZip{this, "lblZip"};
    ui::TextBox Zip{this, "Zip"};
    ui::Label lblPricingLevel{this, "lblPricingLevel"};
    ui::ComboBox PricingLevel{this, "PricingLevel"};
    ui::Label lblTaxID{this, "lblTaxID"};
    ui::TextBox TaxID{this, "TaxID"};
    ui::Label lblHome{this, "lblHome"};
    ui::TextBox Home{this, "Home"};
    ui::Label lblWork{this, "lblWork"};
    ui::TextBox Work{this, "Work"};
    ui::Label lblExt{this, "lblExt"};
    ui::TextBox Ext{this, "Ext"};
    ui::Label lblOther{this, "lblOther"};
    ui::TextBox Other{this, "Other"};
    ui::Label lblEmail{this, "lblEmail"};
    ui::TextBox txtEmailAddress{this, "txtEmailAddress"};
    ui::CommandButton cmdSendEmail{this, "cmdSendEmail"};
    ui::Label lblSalesperson{this, "lblSalesperson"};
    ui::ComboBox EmpList{this, "EmpList"};
    ui::CheckBox Check1{this, "Check1"};
    ui::Label lblComment{this, "lblComment"};
    ui::TextBox Comment{this, "Comment"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdReset{this, "cmdReset"};
    ui::CommandButton cmdVehicles{this, "cmdVehicles"};
    ui::CommandButton cmdPrev{this, "cmdPrev"};
    ui::CommandButton cmdNext{this, "cmdNext"};

    frmCustEdit();

    void CustToForm();
    void FormToCust();
    // Copies the fields into CurrCust and writes it when something changed (a new customer
    // picked for a work order is always written). False when the store could not write it.
    bool SaveCustomer();
    void MarkCustChanged();
    void SetPrevNextButtons();

    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdReset_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdVehicles_Click();
    void cmdSendEmail_Click();
    void Check1_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
    bool FillSalespersonList();
    void StepTo(int delta);
};

} // namespace customers
