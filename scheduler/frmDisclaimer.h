// scheduler/frmDisclaimer.h -- "Estimate Disclaimer": edits DISC_EST.TXT, the text printed
// at the foot of every estimate. Until one is saved it starts from the work orders'
// DISCLAIM.TXT, which it never writes.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "settings/DisclaimerEditor.h"

namespace scheduler {

class frmDisclaimer : public ui::Form {
public:
    bool Saved = false;
    // Declared in tab order: Tab visits the controls in the order they are made.
    ui::TextBox txtDisclaimer{this, "txtDisclaimer"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::CommandButton cmdReset{this, "cmdReset"};
    ui::Label lblNote{this, "lblNote"};
    frmDisclaimer();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void cmdSave_Click();
    void cmdCancel_Click();

    settings::DisclaimerEditor editor_{*this, txtDisclaimer, cmdSave, cmdCancel, cmdReset};
};

} // namespace scheduler
