// common/frmDept.h -- asks one new department or manufacturer name and refuses one that is
// already in its list.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace common {

class frmDept : public ui::Form {
public:
    bool Accepted = false; // closed with Save, the name not yet in the list
    ui::Label Label1{this, "Label1"}; // "Department", or "Manufacturer" set by the caller
    ui::TextBox DeptName{this, "DeptName"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    frmDept();

private:
    void Form_Load() override;
    bool NameIsNew();
    void cmdSave_Click();
    void cmdCancel_Click();
};

} // namespace common
