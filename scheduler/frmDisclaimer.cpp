// scheduler/frmDisclaimer.cpp -- the estimate disclaimer editor.
#include "scheduler/frmDisclaimer.h"

#include <algorithm>

#include "common/ButtonRoles.h"
#include "common/DataFiles.h"

namespace scheduler {

namespace {

// Lays out the disclaimer window and leaves reading, saving and the question about discarding
// changes to editor_, which also holds the Reset button. The button handlers here only act on the
// editor's answer: they set Saved and hide the form, so a caller that showed it modally can still
// read the result.
constexpr const char* EstimateDisclaimerFile = "DISC_EST.TXT";
constexpr int DesignWidth = 9030, DesignHeight = 3450;

} // namespace

frmDisclaimer::frmDisclaimer() : ui::Form("frmDisclaimer") {
    Caption = "Estimate Disclaimer";
    Font.Name = "Courier New";
    Font.Size = 8.25;
    UseOkCancelKeys(&cmdSave, nullptr);
    UseMinimumSize(DesignWidth, DesignHeight);
    Use(ui::SavedState | ui::GlobalKeys);
    cmdSave.UseRole(common::SaveRole, [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CancelRole.WithCaption("Close"), [this] { cmdCancel_Click(); });
    txtDisclaimer.MultiLine = true;
    txtDisclaimer.ScrollBars = 2;
    txtDisclaimer.ToolTipText = "Will print as shown.";
    txtDisclaimer.Font.Name = "Arial";
    txtDisclaimer.Font.Size = 8.25;
    for (ui::CommandButton* b : {&cmdSave, &cmdCancel, &cmdReset}) {
        b->Font.Name = "MS Sans Serif";
        b->Font.Size = 8.25;
    }
    lblNote.Caption = "Note: the system will attempt to print the estimate disclaimer exactly as shown above.";
    Move(0, 0, DesignWidth, DesignHeight);
    txtDisclaimer.Move(120, 120, 8655, 2295);
    cmdSave.Move(120, 2520, 855, 375);
    cmdCancel.Move(1080, 2520, 855, 375);
    cmdReset.Move(2040, 2520, 855, 375);
    lblNote.Move(3000, 2520, 5775, 495);
}

void frmDisclaimer::Form_Load() {
    // The work orders' disclaimer stands in until an estimate disclaimer is saved; one look
    // for the optional file, without the waits for a missing one.
    const char* file = common::OptionalDataFileExists(EstimateDisclaimerFile) ? EstimateDisclaimerFile : "DISCLAIM.TXT";
    editor_.Load(file, "There is no disclaimer yet (neither DISC_EST.TXT nor DISCLAIM.TXT was found).\r\n"
                       "Type one and click Save to create DISC_EST.TXT.");
}

void frmDisclaimer::Form_Resize() {
    // A minimized or maximized window keeps the last layout.
    if (WindowState() != ui::vbNormal) return;
    // The margins reproduce the constructor's layout at the design size: 9030 - 375 = 8655 wide,
    // 3450 - 1155 = 2295 high, and the button row at 3450 - 930 = 2520. A change to one needs the
    // other.
    txtDisclaimer.Width = std::max(0, Width() - 375);
    txtDisclaimer.Height = std::max(0, Height() - 1155);
    const int top = Height() - 930;
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdSave, &cmdCancel, &cmdReset, &lblNote}) c->Top = top;
}

void frmDisclaimer::cmdSave_Click() {
    // Writes to the estimate file even when the text came from DISCLAIM.TXT. A failed save leaves
    // the window open with the edit in it.
    if (!editor_.Save(EstimateDisclaimerFile)) return;
    Saved = true;
    Hide();
}

void frmDisclaimer::cmdCancel_Click() {
    // The editor can refuse, as when the operator declines to discard changes; the window then
    // stays open.
    if (!editor_.MayClose()) return;
    Saved = false;
    Hide();
}

} // namespace scheduler
