// settings/frmPasswords.h -- "System Passwords": the twelve area passwords, written to
// ZRPASSWD.DAT and put into effect in this program on OK.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace settings {

class frmPasswords : public ui::Form {
public:
    ui::ControlArray<ui::Label> Label1{this, "Label1", 12};
    ui::ControlArray<ui::TextBox> Pwd{this, "Pwd", 12}; // the box's index is the slot
    ui::CommandButton cmdOK{this, "cmdOK"};
    ui::CommandButton cmdCancel{this, "cmdCancel"};
    ui::Label Label2{this, "Label2"};
    frmPasswords();

private:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Pwd_Change();
    void cmdOK_Click();
    void cmdCancel_Click();

    bool changed_ = false; // a box was edited since the window opened
};

} // namespace settings
