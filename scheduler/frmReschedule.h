// scheduler/frmReschedule.h -- moving the current estimate to another day: OK books a
// Scheduled copy on the chosen day and marks the old estimate Rescheduled (WriteReschedule).
// EstimateRec stays the old estimate. An estimate another station converted, cancelled or
// moved meanwhile is refused with a message, as if cancelled.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace scheduler {

class frmReschedule : public ui::Form {
public:
    bool OkPressed = false;
    int32_t NewDate = 0;     // the chosen day, after OK
    int32_t NewEstimate = 0; // the copy booked on it, after OK

    ui::Label Label1{this, "Label1"};
    ui::DatePicker DTPicker1{this, "DTPicker1"};
    ui::Label Label2{this, "Label2"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    frmReschedule();

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdCancel_Click();
};

} // namespace scheduler
