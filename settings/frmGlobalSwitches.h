// settings/frmGlobalSwitches.h -- "Global Switches": the vavoz version of this user and the
// four shop-wide switches of Quorlix.ini, stored and put into effect in this program.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace settings {

class frmGlobalSwitches : public ui::Form {
public:
    ui::Frame fraFV{this, "fraFV"};
    ui::OptionButton optFVYes{this, "optFVYes"};
    ui::OptionButton optFVNo{this, "optFVNo"};
    ui::Frame fraVoWL{this, "fraVoWL"};
    ui::ControlArray<ui::OptionButton> optVoWL{this, "optVoWL", 2};   // (1) Yes, (0) No
    ui::Frame fraRCoL{this, "fraRCoL"};
    ui::ControlArray<ui::OptionButton> optRCoL{this, "optRCoL", 2};
    ui::Frame fraDAVC{this, "fraDAVC"};
    ui::ControlArray<ui::OptionButton> optDAVC{this, "optDAVC", 2};
    ui::Frame fraPWNaT{this, "fraPWNaT"};
    ui::ControlArray<ui::OptionButton> optPWNaT{this, "optPWNaT", 2};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    frmGlobalSwitches();

private:
    void Form_Load() override;
    void cmdOK_Click();
    void cmdCancel_Click();
};

} // namespace settings
