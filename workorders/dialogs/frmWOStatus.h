// workorders/dialogs/frmWOStatus.h -- the second closing dialog: the order's status, the date of each
// status and the payment comment, written into CurrWo on Save.
#pragma once

#include <string>

#include "common/DateBox.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace workorders {

class frmWOStatus : public ui::Form {
public:
    bool OkPressed = false;

    ui::Label lblStatus{this, "lblStatus"};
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

    frmWOStatus();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void Option_Click(ui::OptionButton& opt);
    void WireDateBox(common::DateBox& date);
    void cmdSave_Click();
    void cmdCancel_Click();
    ui::TextBox& DateBoxOf(const ui::OptionButton& opt);

    // "*" for today, F1 empties, Enter goes on to the comment; the window checks the dates.
    common::DateBox OpenedDate{DateOpened, "Open", ""}, ClosedDate{DateClosed, "Closed", ""},
        PaidDate{DatePaid, "Paid", ""}, OnAcctDate{DateOnAcct, "On Account", ""};

    std::string OpeningStatus;
    std::string OpeningOpened, OpeningClosed, OpeningPaid, OpeningOnAcct;
    bool OpeningOnAcctTaken = false;
    bool Changed = false;
};

} // namespace workorders
