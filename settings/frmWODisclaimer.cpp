// settings/frmWODisclaimer.cpp -- the disclaimer editor.
#include "settings/frmWODisclaimer.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "workorders/printing/WoPrintClosing.h"

namespace settings {

// Builds the editor window and leaves the text itself to editor_, which loads the file, saves it
// and decides whether the window may close. Save and Close hide the window only when editor_
// answers true, so a refused save or close keeps the typed text on screen.
frmWODisclaimer::frmWODisclaimer() : ui::Form("frmWODisclaimer") {
    Caption = "Workorder Disclaimer";
    UseOkCancelKeys(&cmdSave, nullptr);
    UseMinimumSize(9030, 4632);
    Use(ui::SavedState | ui::GlobalKeys);
    cmdSave.UseRole(common::SaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithCaption("Close"), [this] { cmdCancel_Click(); });
    Disclaimer.MultiLine = true;
    Disclaimer.ScrollBars = 3;
    Disclaimer.ToolTipText = "Will print as shown.";
    TabOrder({&Disclaimer, &cmdSave, &cmdCancel, &cmdReset});
    // The buttons keep their places at the top right; the box follows the window's size.
    Move(0, 0, 9030, 4632);
    cmdSave.Move(5295, 120, 1095, 375);
    cmdCancel.Move(6510, 120, 1095, 375);
    cmdReset.Move(7725, 120, 1095, 375);
    // The margins 375 and 1137 must match those in Form_Resize, or the box jumps at the first
    // resize.
    Disclaimer.Move(120, 615, Width() - 375, Height() - 1137);
}

void frmWODisclaimer::Form_Load() {
    editor_.Load(workorders::WoDisclaimerFile,
                 "There is no disclaimer yet (disclaim.txt was not found).\r\nType one and click Save to create it.");
}

void frmWODisclaimer::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    // A window smaller than the margins would give a negative size, so the box stops at 0.
    Disclaimer.Width = std::max(0, Width() - 375);
    Disclaimer.Height = std::max(0, Height() - 1137);
}

void frmWODisclaimer::cmdSave_Click() {
    if (editor_.Save(workorders::WoDisclaimerFile)) Hide();
}

void frmWODisclaimer::cmdCancel_Click() {
    if (editor_.MayClose()) Hide();
}

} // namespace settings
