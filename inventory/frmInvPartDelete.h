// inventory/frmInvPartDelete.h -- asks whether the part the list highlights is deleted.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

class frmInvPartDelete : public ui::Form {
public:
    bool Accepted = false;   // "Yes, delete the part."
    ui::Label lblPart{this, "lblPart"};
    ui::Label lblDesc{this, "lblDesc"};
    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
    ui::Label Label3{this, "Label3"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    frmInvPartDelete();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void cmdOK_Click();
    void cmdCancel_Click();
};

} // namespace inventory
