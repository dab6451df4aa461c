// common/frmEnterPwd.h -- the area-password prompt that CheckGroupPassword shows.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace common {

class frmEnterPwd : public ui::Form {
public:
    bool OkPressed = false; // closed with OK (button, Enter or F10)
    ui::Label Label1{this, "Label1"};
    ui::TextBox Pwd{this, "Pwd"};
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    frmEnterPwd();

private:
    void cmdOK_Click();
    void cmdCancel_Click();
};

} // namespace common
