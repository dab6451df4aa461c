// scheduler/frmContinue.h -- continuing an estimate on the next business day: the dialog that
// asks the hours applied on its day and by whom, and ContinueEstimate, which books the copy.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace scheduler {

class frmContinue : public ui::Form {
public:
    int32_t ShowDay = 0;       // in: the estimate's day
    bool Accepted = false;     // out: OK pressed
    int32_t Hours = 0;         // out: hundredths of an hour
    int32_t Technician = 0;    // out: employee number, 0 for " None"
    int32_t ShopRate = 0;      // in: the rate of the hours-applied line (cents per hour)

    ui::Label Label1{this, "Label1"};
    ui::ControlArray<ui::Label> Label2{this, "Label2", 2};
    ui::TextBox txtHours{this, "txtHours"};
    ui::ComboBox EmpList{this, "EmpList"};
    ui::CheckBox Check1{this, "Check1"};
    ui::CommandButton OKButton{this, "OKButton"};
    ui::CommandButton CancelButton{this, "CancelButton"};

    frmContinue();

private:
    void Form_Load() override;
    void Form_Activate() override;
    void FillEmpList();
    void txtHours_Validate(bool& Cancel);
    // The typed hours in hundredths; false (with its message) when they are no number or
    // too large for the hours-applied line.
    bool ReadHours(int32_t& hours);
    void OKButton_Click();
    void CancelButton_Click();
    bool loading_ = false;
};

// Continues EstimateRec on the next business day (frmContinue asks the hours applied):
// returns that day, or -1 when the operator cancelled or no business day lies within a year
// (nothing written then). EstimateRec is unchanged, its status included.
int32_t ContinueEstimate();

} // namespace scheduler
