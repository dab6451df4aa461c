// tools/frmRebuildActWOTags.h -- "Rebuild Active Workorder Tags": ZROPENWO.DAT written anew,
// whole, from the work files of the data directory.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "tools/OpenDocuments.h"

namespace tools {

class frmRebuildActWOTags : public ui::Form {
public:
    frmRebuildActWOTags();

    ui::Label Label1{this, "Label1"};
    ui::Label Label2{this, "Label2"};
    ui::Label lblStatus{this, "lblStatus"};
    ui::CommandButton cmdRebuild{this, "cmdRebuild"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    ActiveWoTagRebuild LastRun;

    // False for a PAID work file, one that cannot be opened, or one held elsewhere.
    bool IsActiveWorkFile(const std::string& name) const;

private:
    void Form_Load() override;
    void cmdRebuild_Click();
    bool Rebuild();

    std::string dataDir_;
};

} // namespace tools
