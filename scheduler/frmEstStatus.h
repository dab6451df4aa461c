// scheduler/frmEstStatus.h -- the status of the current estimate, chosen among all ten: the
// dialog applies it itself (EstimateRec.Status and the Estimates row) by the rules of
// ChangeEstimateStatus, the continuation included.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace scheduler {

class frmEstStatus : public ui::Form {
public:
    ui::ControlArray<ui::OptionButton> Option1{this, "Option1", 10}; // index = EstStatus
    ui::Label Label1{this, "Label1"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmEstStatus();

private:
    void Form_Load() override;
    void Form_Resize() override;
    void cmdOK_Click();
    void cmdCancel_Click();
};

} // namespace scheduler
