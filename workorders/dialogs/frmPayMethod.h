// workorders/dialogs/frmPayMethod.h -- how a document just marked paid was paid: a work order's
// method goes into CurrWo, a purchase order's (ForPo) into CurrPo.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace workorders {

class frmPayMethod : public ui::Form {
public:
    bool OkPressed = false;
    bool ForPo = false;

    ui::Label lblPayMeth{this, "lblPayMeth"};
    ui::ComboBox PayMeth{this, "PayMeth"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmPayMethod();

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdCancel_Click();
};

} // namespace workorders
