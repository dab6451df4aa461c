// scheduler/frmStdHours.h -- the shop's standard hours per weekday and the tolerance of a
// good day, in StandardHours row 1; written on OK only.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace scheduler {

class frmStdHours : public ui::Form {
public:
    // 0 Sunday .. 6 Saturday, 7 the fudge factor.
    ui::ControlArray<ui::TextBox> txtHours{this, "txtHours", 8};
    ui::ControlArray<ui::Label> lblDay{this, "lblDay", 8};
    ui::Label lblExplain1{this, "lblExplain1"};
    ui::Label lblExplain2{this, "lblExplain2"};
    ui::Label lblExplain3{this, "lblExplain3"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmStdHours();

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdCancel_Click();
};

} // namespace scheduler
