// shell/frmReminder.h -- the backup reminder shown at exit; it closes itself after five
// seconds when nobody answers.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace shell {

class frmReminder : public ui::Form {
public:
    frmReminder();
    ui::Label lblReminder{this, "lblReminder"};
    ui::Image imgLogo{this, "imgLogo"};
    ui::CommandButton cmdBackup{this, "cmdBackup"};
    ui::CommandButton cmdSkip{this, "cmdSkip"};
    ui::Timer Timer1{this, "Timer1"};

    void cmdBackup_Click();
    void cmdSkip_Click();

private:
    void Form_Load() override;
    void Timer1_Timer();
};


} // namespace shell
