// payroll/frmPRWHConstants.h -- the withholding allowance per exemption of each pay
// period, for the federal, state or local block of the payroll constants (WHType). OK
// replaces only the eight elements of that block as the record stands on disk.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace payroll {

class frmPRWHConstants : public ui::Form {
public:
    std::string WHType;   // "Federal", "State" or "Local", set by the caller

    ui::Label lblPeriod0{this, "Label1", 0};
    ui::Label lblPeriod1{this, "Label1", 1};
    ui::Label lblPeriod2{this, "Label1", 2};
    ui::Label lblPeriod3{this, "Label1", 3};
    ui::Label lblPeriod4{this, "Label1", 4};
    ui::Label lblPeriod5{this, "Label1", 5};
    ui::Label lblPeriod6{this, "Label1", 6};
    ui::Label lblPeriod7{this, "Label1", 7};
    ui::TextBox allowance0{this, "allowance", 0};
    ui::TextBox allowance1{this, "allowance", 1};
    ui::TextBox allowance2{this, "allowance", 2};
    ui::TextBox allowance3{this, "allowance", 3};
    ui::TextBox allowance4{this, "allowance", 4};
    ui::TextBox allowance5{this, "allowance", 5};
    ui::TextBox allowance6{this, "allowance", 6};
    ui::TextBox allowance7{this, "allowance", 7};
    ui::CommandButton OKButton{this, "OKButton"};
    ui::CommandButton CancelButton{this, "CancelButton"};

    frmPRWHConstants();

    // allowance(i) edits element i + 1 of the block (PayPeriod Weekly .. Daily).
    ui::TextBox& allowance(int i);

    void OKButton_Click();
    void CancelButton_Click();

private:
    void Form_Load() override;
    void Form_Activate() override;
    std::array<int32_t, 9>* Block();
    bool cancelling_ = false;   // Cancel was chosen: no amount check on the way out
};

} // namespace payroll
