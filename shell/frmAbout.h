// shell/frmAbout.h -- the about box: version, data directory and this copy's update file.
#pragma once

#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace shell {

class frmAbout : public ui::Form {
public:
    ui::Image picIcon{this, "picIcon"};
    ui::Label Label1{this, "Label1"};       // the program's title
    ui::Label lblVersion{this, "lblVersion"};
    ui::Label lblTitle{this, "lblTitle"};   // the maker's name and address
    ui::Label lblPhone{this, "lblPhone"};
    ui::Label lblDataDir{this, "lblDataDir"};
    ui::Label lblInvUpdFileName{this, "lblInvUpdFileName"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdSysInfo{this, "cmdSysInfo"};
    frmAbout();

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdSysInfo_Click();
};

// "Version " + (major + 2000) + "." + minor + "." + revision + " for Windows".
std::string AboutVersionText(int major, int minor, int revision);

// Starts the desktop's system-information tool: the program named by the setting
// "SysInfoPath", else the first such tool found on PATH. Without one:
// "System Information Is Unavailable At This Time", titled "frmAbout".
void StartSysInfo();

} // namespace shell
