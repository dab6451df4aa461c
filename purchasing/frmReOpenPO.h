// purchasing/frmReOpenPO.h -- "Reopen Purchase Orders": the archived order in CurrPo shown
// with its header, vendor, status and figures, and the status it is to be re-opened with.
// It writes no file; the re-open command re-opens the order (ReopenPO).
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace purchasing {

class frmReOpenPO : public ui::Form {
public:
    bool OkPressed = false;   // a status other than the order's own was accepted

    ui::Label lblPONumber{this, "lblPONumber"}, lblVendorInvNumber{this, "lblVendorInvNumber"},
        lblVendor{this, "lblVendor"}, lblAddress{this, "lblAddress"}, lblPhones{this, "lblPhones"},
        lblTaxIdNumber{this, "lblTaxIdNumber"}, lblEmployee{this, "lblEmployee"}, lblStatus{this, "lblStatus"},
        lblStatusDate{this, "lblStatusDate"}, lblMethod{this, "lblMethod"}, lblShipping{this, "lblShipping"},
        lblTotal{this, "lblTotal"}, lblCalcTotal{this, "lblCalcTotal"};
    ui::TextBox PONumber{this, "PONumber"}, VendorInvNumber{this, "VendorInvNumber"}, Vendor{this, "Vendor"},
        address{this, "address"}, citystatezip{this, "citystatezip"}, Phones{this, "Phones"},
        TaxIdNumber{this, "TaxIdNumber"}, Employee{this, "Employee"}, status{this, "status"},
        StatusDate{this, "StatusDate"}, method{this, "method"}, Shipping{this, "Shipping"}, Total{this, "Total"},
        CalcTotal{this, "CalcTotal"};
    ui::Frame Frame1{this, "Frame1"};
    ui::OptionButton optOpen{this, "optOpen"}, optClosed{this, "optClosed"}, optPaid{this, "optPaid"},
        optOnAcct{this, "optOnAcct"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmReOpenPO();

    void cmdOK_Click();
    void cmdCancel_Click();

    // The status word of the first chosen option, "VOID" when none is chosen.
    std::string ChosenStatus() const;

private:
    void Form_Load() override;
};

// The re-open command's confirmation over the order in CurrPo: false when not confirmed,
// else the chosen status word in `status`.
bool ConfirmReopenPo(std::string& status);

} // namespace purchasing
