// settings/frmReOpen.h -- the re-open commands' number prompt (frmReOpen, kept for the whole
// command) and the archived work order with its new status (frmReOpenWO).
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace settings {

class frmReOpen : public ui::Form {
public:
    bool OkPressed = false; // left with OK: txtNumber holds the number typed

    ui::Label lblWOorPO{this, "lblWOorPO"};
    ui::TextBox txtNumber{this, "txtNumber"};
    ui::CommandButton cmdOK{this, "cmdOK"}, cmdCancel{this, "cmdCancel"};

    frmReOpen();

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void cmdOK_Click();
    void cmdCancel_Click();
};

class frmReOpenWO : public ui::Form {
public:
    bool OkPressed = false; // a new status was chosen

    ui::Label lblNumber{this, "lblNumber"}, lblType{this, "lblType"}, lblStatus{this, "lblStatus"},
        lblDate{this, "lblDate"}, lblDone{this, "lblDone"}, lblMethod{this, "lblMethod"}, lblTotal{this, "lblTotal"},
        lblTax{this, "lblTax"}, lblBalance{this, "lblBalance"}, lblPricing{this, "lblPricing"},
        lblComment{this, "lblComment"}, lblSalesperson{this, "lblSalesperson"}, lblName{this, "lblName"},
        lblSpouse{this, "lblSpouse"}, lblAddress{this, "lblAddress"}, lblPhones{this, "lblPhones"},
        lblTaxId{this, "lblTaxId"}, lblVehicle{this, "lblVehicle"};
    ui::TextBox workorder_number{this, "workorder_number"}, workorder_type{this, "workorder_type"},
        status{this, "status"}, status_date{this, "status_date"}, done{this, "done"}, method{this, "method"},
        total1{this, "total1"}, wo_po_tax{this, "wo_po_tax"}, total2{this, "total2"}, pricing{this, "pricing"},
        paymentcomment{this, "paymentcomment"}, salesperson{this, "salesperson"}, custname{this, "custname"},
        spousename{this, "spousename"}, address{this, "address"}, citystatezip{this, "citystatezip"},
        phonenumbers{this, "phonenumbers"}, tax_id_number{this, "tax_id_number"},
        yearmakemodel{this, "yearmakemodel"}, licvin{this, "licvin"}, engmiles{this, "engmiles"};
    ui::Frame Frame1{this, "Frame1"};
    ui::OptionButton optOpen{this, "optOpen"}, optClosed{this, "optClosed"}, optPaid{this, "optPaid"},
        optOnAcct{this, "optOnAcct"};
    ui::CommandButton cmdOK{this, "cmdOK"}, cmdCancel{this, "cmdCancel"};

    frmReOpenWO();

    // The status word of the chosen option; "" when none is chosen.
    std::string ChosenStatus() const;

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdCancel_Click();
};

// The re-open commands' dialogs: the prompt with its label, asked again after each number
// until Cancel (false), and the archived order in CurrWo confirmed with its new status.
std::function<bool(std::string& typed)> OpenReopenPrompt(const std::string& label);
bool ConfirmReopenWo(std::string& status);

} // namespace settings
