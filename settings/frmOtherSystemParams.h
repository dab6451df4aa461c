// settings/frmOtherSystemParams.h -- "Other System Parameters": the prompt time-out and the
// next document numbers of the system record.
#pragma once

#include <array>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace settings {

class frmOtherSystemParams : public ui::Form {
public:
    ui::ControlArray<ui::Label> lblWarning{this, "lblWarning", 4};
    ui::ControlArray<ui::Label> Label1{this, "Label1", 6};
    ui::TextBox prompt_timeout{this, "prompt_timeout"};
    ui::TextBox next_workorder_number{this, "next_workorder_number"};
    ui::TextBox next_estimate_number{this, "next_estimate_number"};
    ui::TextBox next_purchaseorder_number{this, "next_purchaseorder_number"};
    ui::TextBox next_customer_number{this, "next_customer_number"};
    ui::TextBox next_employee_number{this, "next_employee_number"};
    ui::CommandButton OKButton{this, "OKButton"};
    ui::CommandButton CancelButton{this, "CancelButton"};
    frmOtherSystemParams();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void OKButton_Click();
    void CancelButton_Click();

    std::array<ui::TextBox*, 6> Boxes();
    // The texts as the boxes showed them at load: only a box changed since is stored, so a
    // number another workstation took meanwhile is never handed out again.
    std::array<std::string, 6> shown_;
};

} // namespace settings
