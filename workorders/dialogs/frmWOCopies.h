// workorders/dialogs/frmWOCopies.h -- "Workorder Print": how many copies a direct printout of a
// work order makes, or Cancel to print nothing.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace workorders {

class frmWOCopies : public ui::Form {
public:
    bool OkPressed = false;   // OK with a count of 1 or more; WoCopies then holds it
    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
    ui::Label Label3{this, "Label3"};
    ui::TextBox txtCopies{this, "txtCopies"};
    ui::CommandButton OKButton{this, "OKButton"};
    ui::CommandButton CancelButton{this, "CancelButton"};
    frmWOCopies();

private:
    void Form_Load() override;
    void OKButton_Click();
    void CancelButton_Click();
};

// The print command's default: the per-user setting DefaultWoCopies, or SysRec
// default_wo_copies when it is absent, -1 or not a whole number.
int16_t DefaultWoCopies();

// Sets WoCopies to DefaultWoCopies() and, unless the work order prints through the
// report layout, lets the operator confirm or change it. False: print nothing.
bool AskWoCopies();

} // namespace workorders
