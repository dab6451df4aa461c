// scheduler/frmEstFollowup.cpp -- the estimate follow-ups window.
#include "scheduler/frmEstFollowup.h"

#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/ButtonRoles.h"
#include "scheduler/Estimates.h"
#include "scheduler/frmMain.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/frmWOFollowup.h"

namespace scheduler {

namespace {
// Offers the pending reminders of the estimate held in EstimateRec and turns the ticked ones into
// labor lines. Loading fills List1 and Listed together, with each list line's item data pointing
// into Listed. Saving walks the ticked lines in list order, builds each labor line in the shared
// CurrLaborRec and hands it to the opener through StoreLaborLine. The reminders taken are freed in
// one call after the last line.
constexpr const char* WindowName = "frmEstFollowup";
} // namespace

frmEstFollowup::frmEstFollowup() : ui::Form(WindowName) {
    Caption = "Followups";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(workorders::FollowUpsLeastWidth, workorders::FollowUpsLeastHeight);
    Use(ui::StandardWindow);
    MinButton = false;
    Label1.Caption = "Place a checkmark by items in the list below and then click [Save] to add them to the estimate.";
    Label1.WordWrap = true;
    // Style 1 gives each line a checkbox, so several lines can be ticked at once and Selected(i)
    // tells whether line i is.
    List1.Style = 1;
    List1.Sorted = true;
    List1.Font.Name = "Courier New";
    cmdSave.UseRole(common::SaveRole.WithTip("Add Followups to Estimate <F10>"), [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { Hide(); });
    Move(0, 0, workorders::FollowUpsLeastWidth, workorders::FollowUpsLeastHeight);
}

void frmEstFollowup::Form_Load() {
    ui::Screen.SetMousePointer(ui::vbHourglass);
    List1.Clear();
    Listed.clear();
    LinesAdded = 0;
    // Without VIN and licence none match.
    Listed = workorders::ListFollowUps(List1, WindowName, EstimateRec.CustomerNumber, basic::Trim(EstimateRec.VehVIN),
                                       basic::Trim(EstimateRec.VehLic));
    ui::Screen.SetMousePointer(ui::vbDefault);
}

void frmEstFollowup::Form_Resize() {
    if (WindowState() == ui::vbMinimized) return;
    workorders::PlaceFollowUpControls(Label1, List1, cmdSave, cmdCancel, Width(), Height());
}

void frmEstFollowup::cmdSave_Click() {
    bool any = false;
    for (int i = 0; i < List1.ListCount(); ++i) any = any || List1.Selected(i);
    // An empty choice is only reported; the window closes afterwards just as it does after a save.
    if (!any) ui::MsgBox("No items were selected.", ui::vbExclamation, Caption);
    else AddFollowupsToEstimate();
    Hide();
}

// Each line is stored first; its reminder is then freed only where its record still holds
// it, and only its flag is written, so a reminder changed at another station stays pending.
void frmEstFollowup::AddFollowupsToEstimate() {
    std::vector<FollowUps::FollowUpRec> taken;
    for (int i = 0; i < List1.ListCount(); ++i) {
        if (!List1.Selected(i)) continue;
        // List1 is sorted, so a line's position need not match its place in Listed; the item data
        // holds the real index.
        const FollowUps::FollowUpRec& r = Listed[static_cast<size_t>(List1.ItemData(i))];
        ClearLaborLine();
        const WorkOrders::WoLaborLine line = workorders::FollowupLaborLine(r);
        WorkOrders::WoLaborLine& l = WorkOrders::CurrLaborRec;
        l.EmployeeNumber = line.EmployeeNumber;
        l.Hours = line.Hours;
        l.Rate = line.Rate;
        l.Cost = 0;
        l.Amount = line.Amount;
        l.Text = line.Text;
        // The follow-up fields are zeroed, so the new line carries no reminder values of its own.
        l.FollowupMiles = l.FollowupDays = l.FollowupDate = 0;
        if (StoreLaborLine) StoreLaborLine();
        taken.push_back(r);
        ++LinesAdded;
    }
    workorders::FreeFollowUpsOnFile(WindowName, taken);
}

} // namespace scheduler
