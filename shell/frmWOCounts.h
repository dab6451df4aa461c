// shell/frmWOCounts.h -- the hidden window that shows the work-order counts and refreshes
// them every five seconds.
#pragma once

#include <cstdint>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "workorders/list/WoLists.h"

namespace shell {

// The counts are kept by the work-order lists (WoCounts); this window only shows them.
using workorders::WoCounts;
using workorders::WoCountsRec;

class frmWOCounts : public ui::Form {
public:
    frmWOCounts();
    ui::ControlArray<ui::Label> Label1{this, "Label1", 4};
    ui::Label lblOpen{this, "lblOpen"};
    ui::Label lblClosed{this, "lblClosed"};
    ui::Label lblOnAccount{this, "lblOnAccount"};
    ui::Label lblEstimates{this, "lblEstimates"};
    ui::Timer Timer1{this, "Timer1"};

    void RefreshCounts();

private:
    void Form_Load() override;
    void Timer1_Timer();
};

} // namespace shell
