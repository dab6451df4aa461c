// common/frmEnterPwd.cpp -- the password prompt.
#include "common/frmEnterPwd.h"

#include "platform/ui/Layout.h"

namespace common {

frmEnterPwd::frmEnterPwd() : ui::Form("frmEnterPwd") {
    Caption = "Enter Password";
    BorderStyle = 3;
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseSelectAllOnFocus();
    Label1.Caption = "Password? ";
    Pwd.PasswordChar = "*";
    Pwd.MaxLength = 20;
    cmdOK.Caption = "OK";
    cmdOK.Default = true;
    cmdOK.ToolTipText = "Save Changes <F10>";
    cmdCancel.Caption = "Cancel";
    cmdCancel.ToolTipText = "Discard Changes <Esc>";
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };

    ui::Layout lay(*this);
    lay.Row(Label1, Pwd, 2000);
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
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
