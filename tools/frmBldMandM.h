// tools/frmBldMandM.h -- "Rebuild Makes and Models": ZRMAKMOD.DAT rewritten make by make, its
// links made consistent again.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "tools/MakesAndModels.h"

namespace tools {

class frmBldMandM : public ui::Form {
public:
    frmBldMandM();

    ui::Label a{this, "a"};
    ui::Label Label2{this, "Label2"};
    ui::Label Label3{this, "Label3"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::CommandButton cmdRebuild{this, "cmdRebuild"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

    MakeCleanCounts Counts;   // of the last run

private:
    void Form_Load() override;
    void cmdRebuild_Click();
    bool Rebuild();

    std::string dataDir_;
};

class frmRecreateMAndM : public ui::Form {
public:
    frmRecreateMAndM();

    ui::Label a{this, "a"};
    ui::ControlArray<ui::Label> Label2{this, "Label2", 2};
    ui::CheckBox ckIncludeOriginal{this, "ckIncludeOriginal"};
    ui::CheckBox ckIncludeExisting{this, "ckIncludeExisting"};
    ui::CheckBox ckIncludeArchived{this, "ckIncludeArchived"};
    ui::Label Label3{this, "Label3"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::CommandButton cmdRecreate{this, "cmdRecreate"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};

private:
    void cmdRecreate_Click();
    // False when the run ends here: the operator declined to go on without the file (the
    // window then closes) or the file could not be read (said so).
    bool LoadFileValues(const char* name, const std::string& question, const std::string& title);
    void LoadArchivedValues();
    bool ReplaceFile(const std::string& text);

    std::string dataDir_;
    std::vector<MakeModelPair> set_;
    bool closed_ = false;
};

} // namespace tools
