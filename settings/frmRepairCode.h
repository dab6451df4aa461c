// settings/frmRepairCode.h -- "Add Repair Code": one new row of RepairCodes, from the labor
// dialog's repair-code list.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace settings {

class frmRepairCode : public ui::Form {
public:
    bool OkPressed = false; // a row was inserted

    ui::Label lblRepairCode{this, "lblRepairCode"}, lblRepairCodeDesc{this, "lblRepairCodeDesc"};
    ui::TextBox txtRepairCode{this, "txtRepairCode"};
    ui::TextBox txtRepairCodeDesc{this, "txtRepairCodeDesc"};
    ui::CommandButton cmdOK{this, "cmdOK"}, cmdCancel{this, "cmdCancel"};

    frmRepairCode();

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdCancel_Click();
};

// The labor dialog's "<New>" entry: shows frmRepairCode; true with the code typed in `code`
// when a row was added.
bool AddRepairCode(std::string& code);

} // namespace settings
