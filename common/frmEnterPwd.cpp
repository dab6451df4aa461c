// common/frmEnterPwd.cpp -- the password prompt.
#include "common/frmEnterPwd.h"

#include "platform/ui/Layout.h"

namespace common {

frmEnterPwd::frmEnterPwd() : ui::Form("frmEnterPwd") {
    Caption = "Enter Password";
    BorderStyle = 3;
    KeyPreview = true;
    Label1.Caption = "Password? ";
    Pwd.PasswordChar = "*";
    Pwd.MaxLength = 20;
    cmdOK.Caption = "OK";
    cmdOK.Default = true;
    cmdOK.ToolTipText = "Save Changes <F10>";
    cmdCancel.Caption = "Cancel";
    cmdCancel.Cancel = true;
    cmdCancel.ToolTipText = "Discard Changes <Esc>";
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    Pwd.GotFocus = [this] {
        Pwd.SetSelStart(0);
        Pwd.SetSelLength(static_cast<int>(Pwd.Text().size()));
    };

    ui::Layout lay(*this);
    lay.Row(Label1, Pwd, 2000);
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
}

void frmEnterPwd::Form_KeyDown(int& KeyCode, int Shift) {
    (void)Shift;
    if (KeyCode == ui::vbKeyF10) {
        KeyCode = 0;
        cmdOK_Click();
    }
}

void frmEnterPwd::cmdOK_Click() {
    OkPressed = true;
    Hide();
}

void frmEnterPwd::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

} // namespace common
