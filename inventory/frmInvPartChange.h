// inventory/frmInvPartChange.h -- asks the new number of the part the list highlights.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

class frmInvPartChange : public ui::Form {
public:
    bool Accepted = false;   // OK with a new number that no other part has
    ui::Label lblPart{this, "lblPart"};
    ui::Label lblDesc{this, "lblDesc"};
    ui::Label Label2{this, "Label2"};
    ui::TextBox txtNewPart{this, "txtNewPart"};
    ui::Label Label1{this, "Label1"};
    ui::Label Label4{this, "Label4"};
    ui::Label Label3{this, "Label3"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    frmInvPartChange();

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdCancel_Click();
};

} // namespace inventory
