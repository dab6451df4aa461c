// tools/frmBldPRHist.h -- "Rebuild P/R History Pointers": every employee's payroll chain
// relinked in date order, the employees' heads set to the newest entries.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "tools/PayrollChains.h"

namespace tools {

class frmBldPRHist : public ui::Form {
public:
    frmBldPRHist();

    ui::Label Label1{this, "Label1"};
    ui::Label Label3{this, "Label3"};
    ui::Label Label2{this, "Label2"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::ListBox List2{this, "List2"};
    ui::CommandButton cmdRebuild{this, "cmdRebuild"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    PayrollChainCounts Counts;   // of the last run

private:
    void Form_Load() override;
    void Form_Resize() override;
    void cmdRebuild_Click();
    bool RebuildPointers();

    std::string dataDir_;
};

} // namespace tools
