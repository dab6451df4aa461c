// common/frmEnterDir.cpp -- the data-directory dialog.
#include "common/frmEnterDir.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "platform/basic/Errors.h"
#include "platform/basic/Strings.h"
#include "common/Globals.h"

namespace common {

frmEnterDir::frmEnterDir() : ui::Form("frmEnterDir") {
    Caption = "Enter Directory";
    UseSavedState();
    UseMinimumSize(4845, 3540);
    UseSelectAllOnFocus();
    Label1.Caption = "Directory?";
    // Enter and Esc; F10 is not one of this dialog's keys, so the buttons carry no tips.
    cmdOK.UseRole(OkRole.WithTip(""), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(CancelRole.WithTip(""), [this] { cmdCancel_Click(); });

    Drive1.Move(120, 120, 4470, 315);
    Dir1.Move(120, 435, 4470, 1665);
    Label1.Move(120, 2220, 1000, 255);
    TextString.Move(1200, 2190, 3390, 315);
    cmdOK.Move(2040, 2640, 1215, 375);
    cmdCancel.Move(3375, 2640, 1215, 375);
    Move(0, 0, 4845, 3540);

    Drive1.Change = [this] { Drive1_Change(); };
    Dir1.Change = [this] { Dir1_Change(); };
}

void frmEnterDir::Form_Load() { TextString.SetText(Dir1.Path()); }

void frmEnterDir::Drive1_Change() {
    // A drive here is a file-system root the user can reach ("/", the home folder, media).
    try {
        Dir1.SetPath(Drive1.Drive());
    } catch (const basic::RuntimeError&) {
        return; // a root that went away meanwhile: the list stays where it was
    }
    Dir1.Refresh();
}

void frmEnterDir::Dir1_Change() { TextString.SetText(Dir1.Path()); }

void frmEnterDir::cmdOK_Click() {
    OkPressed = true;
    Hide();
}

void frmEnterDir::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

void frmEnterDir::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    Dir1.Width = std::max(0, Width() - 375);
    Drive1.Width = Dir1.Width;
    Dir1.Height = std::max(0, Height() - 1875);
    Dir1.Top = Drive1.Top + Drive1.Height;
}

void AskDataDir() {
    frmEnterDir dialog;
    dialog.Load();
    dialog.Caption = "Enter Data Files Directory";
    dialog.Label1.Caption = "Directory?";
    dialog.Show(ui::vbModal);
    if (dialog.OkPressed) DataDir = basic::Trim(dialog.TextString.Text());
    dialog.Unload();
}

} // namespace common
