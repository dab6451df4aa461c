// payroll/frmEmpNew.h -- the name of a new employee, or a new name for one: the dialog
// creates or renames the employee itself when Save is pressed.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace payroll {

class frmEmpNew : public ui::Form {
public:
    bool OkPressed = false;
    int32_t EmpIndex = -1;      // rename: set by the caller; new: set by the dialog
    bool RenameMode = false;

    ui::Label lblOriginal{this, "lblOriginal"};
    ui::TextBox txtOriginal{this, "txtOriginal"};
    ui::Label Label1{this, "Label1"};
    ui::TextBox EmpName{this, "EmpName"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmEmpNew();

    void cmdSave_Click();
    void cmdCancel_Click();

private:
    void Form_Load() override;
};

} // namespace payroll
