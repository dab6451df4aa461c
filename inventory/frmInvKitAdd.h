// inventory/frmInvKitAdd.h -- the kit editor's quantity dialog for one component.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace inventory {

// Shows one kit part and takes its quantity: the caller loads the dialog, fills the three boxes,
// shows it modally, reads the quantity only if Accepted is set, and then unloads it.
class frmInvKitAdd : public ui::Form {
public:
    bool Accepted = false;
    ui::Label lblPart{this, "lblPart"};
    ui::TextBox txtPart{this, "txtPart"};
    ui::Label lblDesc{this, "lblDesc"};
    ui::TextBox txtDesc{this, "txtDesc"};
    ui::Label lblQuantity{this, "lblQuantity"};
    ui::TextBox txtQuantity{this, "txtQuantity"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    frmInvKitAdd();

private:
    void cmdSave_Click();
    void cmdCancel_Click();
};

} // namespace inventory
