// tools/frmBldInvPtrs.h -- "Rebuild Inventory Tag Pointers": each tag pointed again at the
// first master record of its number; nothing else of the tag file changes.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "tools/InvTagRepair.h"

namespace tools {

class frmBldInvPtrs : public ui::Form {
public:
    frmBldInvPtrs();

    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
    ui::Label Label3{this, "Label3"};
    ui::CommandButton cmdRebuild{this, "cmdRebuild"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::ProgressBar ProgressBar2{this, "ProgressBar2"};

    PointerRepairCounts Counts;   // of the last run

private:
    void Form_Load() override;
    void cmdRebuild_Click();
    void cmdCancel_Click();
    bool Repair();

    std::string dataDir_;
};

} // namespace tools
