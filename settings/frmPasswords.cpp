// settings/frmPasswords.cpp -- the area password editor.
#include "settings/frmPasswords.h"

#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "common/FixedText.h"
#include "common/Passwords.h"

namespace settings {

// Edits the area passwords in masked boxes and saves them as one record. Loading fills the boxes
// and clears the changed state; the first edit enables OK and turns Close into Cancel. OK works on
// a copy of the shared record and closes only when the save succeeds, while Cancel asks before it
// drops edits.
frmPasswords::frmPasswords() : ui::Form("frmPasswords") {
    Caption = "System Passwords";
    UseMinimumSize(4725, 4020);
    Use(ui::SavedState | ui::SelectAllOnFocus | ui::GlobalKeys);
    // F10 also while OK is disabled: without changes it only closes.
    cmdOK.UseRole(common::OkRole.WithTip("Save Changes <F10>").WithKeyWhileDisabled(), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip("Discard Changes <Esc>"), [this] { cmdCancel_Click(); });
    Label2.Caption = "Note: All passwords are case-sensistive!";

    const char* labels[] = {"Workorder Password", "Inventory Password",     "Purchase Order Password",
                            "Customer Password",  "Employee Password",      "Vendor Password",
                            "Reporting Password", "Payroll Password",       "System Password",
                            "Empl. Comments Password", "Security Password", "Edit Menu Password"};
    ui::Layout lay(*this);
    lay.CaptionWidth = 2100;
    // The loop indexes labels, Label1 and Pwd alike, so PasswordGroupCount must not exceed their
    // twelve elements.
    for (int i = 0; i < common::PasswordGroupCount; ++i) {
        Label1[i].Caption = labels[i];
        Pwd[i].PasswordChar = "*";
        Pwd[i].MaxLength = static_cast<int>(common::PasswordMaxLength);
        Pwd[i].UseF1Empties();
        // Enter goes round the boxes, from the last back to the first.
        Pwd[i].UseEnterMovesOn(&Pwd[(i + 1) % common::PasswordGroupCount]);
        lay.Row(Label1[i], Pwd[i], 2000);
    }
    Pwd.On(&ui::TextBox::Change, [this](int) { Pwd_Change(); });
    lay.Wide(Label2, 4200);
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
}

void frmPasswords::Form_Load() {
    for (int i = 0; i < common::PasswordGroupCount; ++i)
        Pwd[i].SetText(common::TrimNull(common::PasswordRec.Password[static_cast<size_t>(i)]));
    // These resets follow the filling of the boxes, so the window opens as unedited even if
    // SetText raises Change.
    cmdCancel.Caption = "Close";
    cmdOK.Enabled = false;
    changed_ = false;
}

// KeyCode is a reference, so setting it to 0 swallows the key. While OK is disabled, or with Shift
// or another modifier held, the key passes through untouched.
void frmPasswords::Form_KeyDown(int& KeyCode, int Shift) {
    if (Shift != 0) return;
    if (KeyCode == ui::vbKeyReturn && cmdOK.Enabled) {
        // Once something changed, Enter is the default button's and no longer moves on.
        KeyCode = 0;
        cmdOK_Click();
    }
}

void frmPasswords::Pwd_Change() {
    // Typing the old text again does not lower the flag; only Form_Load does.
    changed_ = true;
    cmdCancel.Caption = "Cancel";
    cmdOK.Enabled = true;
}

void frmPasswords::cmdOK_Click() {
    if (!changed_) {
        Hide();
        return;
    }
    common::PasswordRecord rec = common::PasswordRec;
    for (size_t i = 0; i < rec.Password.size(); ++i) {
        const std::string typed = basic::Trim(Pwd[static_cast<int>(i)].Text());
        // Outer blanks are dropped, so " abc " is stored as "abc". A slot whose text did not
        // change keeps its stored value untouched.
        if (typed != common::TrimNull(rec.Password[i])) rec.Password[i] = typed;
    }
    try {
        // The passwords in use change only once the record is on disk.
        common::SavePasswords(rec);
    } catch (const basic::RuntimeError& e) {
        ui::MsgBox(std::string("The passwords could not be saved (") + e.what() +
                       ").\r\nAnother workstation may be using the password file; nothing was changed. "
                       "Try again in a moment.",
                   ui::vbExclamation + ui::vbOKOnly, Name);
        // The window stays open with changed_ still true, so the typed passwords remain and OK can
        // be tried again.
        return;
    }
    Hide();
}

void frmPasswords::cmdCancel_Click() {
    // Without edits the question is skipped; with them, any answer but Yes keeps the window open.
    if (changed_ && ui::MsgBox("Discard changes?", ui::vbYesNo + ui::vbQuestion, Name) != ui::vbYes) return;
    Hide();
}

} // namespace settings
