// settings/frmEditChklst.cpp -- the checklist editor's window.
#include "settings/frmEditChklst.h"

#include "common/ButtonRoles.h"
#include "common/Globals.h"
#include "common/LookupLists.h"
#include "platform/os/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"

namespace settings {

// Offers one action: minimize, let the user edit CHECKLST.TXT, come back and load the checklist
// again. A failed start of the editor ends in a message and leaves the loaded list alone.
frmEditChklst::frmEditChklst() : ui::Form("frmEditChklst") {
    Caption = "Edit Workorder Checklist";
    UseOkCancelKeys(&cmdEdit, &cmdCancel);
    UseMinimumSize(5190, 1890);
    Use(ui::SavedState | ui::GlobalKeys);
    // There is no Notepad here: the file goes to the user's own text editor.
    Label2.Caption = "This function will open the master checklist data file in your text editor.  "
                     "When you exit from the editor, control will be returned to Quorlix.";
    Label2.WordWrap = true;
    cmdEdit.UseRole(common::OkRole.WithCaption("Edit").WithTip("Continue <F10>"), [this] { cmdEdit_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithTip("Stop <Esc>"), [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.Wide(Label2, 4800, 600);
    lay.Buttons({&cmdEdit, &cmdCancel});
    lay.Fit();
}

void frmEditChklst::cmdEdit_Click() {
    // Taken before minimizing, so that a maximized window comes back maximized.
    const int state = WindowState();
    SetWindowState(ui::vbMinimized);
    // An argument vector, never a shell: the data folder's name cannot change what runs.
    const bool edited = os::EditTextFile(common::DataDir + "CHECKLST.TXT", [this](const std::string& prompt) {
        ui::MsgBox(prompt, ui::vbOKOnly + ui::vbInformation, Caption);
    });
    // Restored before the result is looked at, so the window is back for the failure message as
    // well as after a successful edit.
    SetWindowState(state);
    if (!edited) {
        ui::MsgBox("No text editor could be started to edit CHECKLST.TXT.\r\n"
                   "Set VISUAL or EDITOR to the command of your editor, or install one for text files.",
                   ui::vbOKOnly + ui::vbExclamation, Caption);
        return;
    }
    // Without this the program would go on using the list it read before the edit.
    common::LoadCheckList();
    // Only the caption changes: the button still just hides the window, and Edit can be used
    // again.
    cmdCancel.Caption = "Close";
    cmdCancel.SetFocus();
}

void frmEditChklst::cmdCancel_Click() { Hide(); }

} // namespace settings
