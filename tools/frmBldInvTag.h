// tools/frmBldInvTag.h -- "Rebuild Inventory Tag File": ZRINVTAG.DAT written anew from the
// part master file, whole, while both files are held against every other open.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "tools/InvTagRepair.h"

namespace tools {

class frmBldInvTag : public ui::Form {
public:
    frmBldInvTag();

    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
    ui::Label Label3{this, "Label3"};
    ui::CommandButton cmdRebuild{this, "cmdRebuild"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};

    TagRebuildCounts Counts;   // of the last run

private:
    void Form_Load() override;
    void cmdRebuild_Click();
    void cmdCancel_Click();
    // The rebuild with both files held; false when a file could not be had.
    bool Rebuild();

    std::string dataDir_;
    int version_ = 0;   // InventoryTagVersion when the window loaded
};

} // namespace tools
