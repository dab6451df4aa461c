// settings/frmWODisclaimer.h -- "Workorder Disclaimer": edits disclaim.txt, the text printed
// at the foot of every work order.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "settings/DisclaimerEditor.h"

namespace settings {

class frmWODisclaimer : public ui::Form {
public:
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdReset{this, "cmdReset"};
    ui::TextBox Disclaimer{this, "Disclaimer"};
    frmWODisclaimer();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void cmdSave_Click();
    void cmdCancel_Click();

    DisclaimerEditor editor_{*this, Disclaimer, cmdSave, cmdCancel, cmdReset};
};

} // namespace settings
