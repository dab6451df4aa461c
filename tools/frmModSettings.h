// tools/frmModSettings.h -- "Modify Settings": the data directory that all three programs
// use, stored ("DataDir" of application Quorlix) only when it holds ZRSYSTEM.DAT.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace tools {

class frmModSettings : public ui::Form {
public:
    frmModSettings();

    ui::Label lblDataDir{this, "lblDataDir"};
    ui::TextBox txtDataDir{this, "txtDataDir"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::Label lblNotice{this, "lblNotice"};
    ui::DriveList Drive1{this, "Drive1"};
    ui::DirList Dir1{this, "Dir1"};

    // Runs once the window has closed: the main window comes back and shows the directory.
    std::function<void()> ReturnToMain;

private:
    void Form_Load() override;
    void Form_QueryUnload(bool& Cancel, int UnloadMode) override;
    void Form_Unload(bool& Cancel) override;
    void Drive1_Change();
    void Dir1_Change();
    void txtDataDir_Change();
    void cmdSave_Click();
    void cmdCancel_Click();
    // The closing steps; false when the operator keeps the window open.
    bool MayClose();
    void SelectDriveOf(const std::string& dir);

    std::string storedDir_;   // the registry value as last read
    bool mayClose_ = true;
    bool loading_ = false;
};

} // namespace tools
