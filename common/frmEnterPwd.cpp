// common/frmEnterPwd.cpp -- the password prompt.
#include "common/frmEnterPwd.h"

#include "common/ButtonRoles.h"
#include "platform/ui/Layout.h"

namespace common {

frmEnterPwd::frmEnterPwd() : ui::Form("frmEnterPwd") {
    Caption = "Enter Password";
    BorderStyle = 3;
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(3645, 1395);
    // Its size is kept; its keys never reach the program's hot keys.
    Use(ui::SavedState | ui::SelectAllOnFocus);
    Label1.Caption = "Password? ";
    Pwd.PasswordChar = "*";
    Pwd.MaxLength = 20;
    cmdOK.UseRole(OkRole.WithTip("Save Changes <F10>"), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(CancelRole.WithTip("Discard Changes <Esc>"), [this] { cmdCancel_Click(); });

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
