// workorders/dialogs/frmWOType.h -- the work-order type picker; the choice goes to
// WorkOrders::WoTypeChoice.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace workorders {

class frmWOType : public ui::Form {
public:
    bool OkPressed = false;
    ui::Label lblType{this, "lblType"};
    ui::ComboBox WOTypeList{this, "WOTypeList"};
    ui::CommandButton cmdSelect{this, "cmdSelect"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    frmWOType();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void cmdSelect_Click();
    void cmdCancel_Click();
};

// Shows a new frmWOType with WoTypeChoice pre-selected; true when the operator selected.
bool ChooseWoType();

} // namespace workorders
