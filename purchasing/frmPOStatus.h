// purchasing/frmPOStatus.h -- "Purchase Order Status": the status of CurrPo (OPEN, CLOSED,
// PAID, ON ACCT), the date of that status and the payment comment, written into CurrPo on
// Save. It touches no file.
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace purchasing {

class frmPOStatus : public ui::Form {
public:
    bool OkPressed = false;

    ui::Label lblDate{this, "lblDate"};
    ui::Frame Frame1{this, "Frame1"};
    ui::OptionButton optOpen{this, "optOpen"};
    ui::OptionButton optClosed{this, "optClosed"};
    ui::OptionButton optPaid{this, "optPaid"};
    ui::OptionButton optOnAccount{this, "optOnAccount"};
    ui::TextBox DateOpened{this, "DateOpened"};
    ui::TextBox DateClosed{this, "DateClosed"};
    ui::TextBox DatePaid{this, "DatePaid"};
    ui::TextBox DateOnAcct{this, "DateOnAcct"};
    ui::Label lblPayComment{this, "lblPayComment"};
    ui::TextBox PayComment{this, "PayComment"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmPOStatus();

    void cmdSave_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Option_Click(ui::OptionButton& opt);
    void WireDateBox(ui::TextBox& box);
    ui::TextBox& DateBoxOf(const ui::OptionButton& opt);

    std::string OpeningStatus;
    bool Changed = false;
};

} // namespace purchasing
