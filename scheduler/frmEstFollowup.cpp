// scheduler/frmEstFollowup.cpp -- the estimate follow-ups window.
#include "scheduler/frmEstFollowup.h"

#include <algorithm>

#include "platform/basic/Strings.h"
#include "platform/ui/Application.h"
#include "common/ButtonRoles.h"
#include "scheduler/Estimates.h"
#include "scheduler/frmMain.h"
#include "stores/WorkOrders.h"
#include "workorders/dialogs/frmWOFollowup.h"

namespace scheduler {

namespace {
constexpr const char* WindowName = "frmEstFollowup";
constexpr int LeastWidth = 6855, LeastHeight = 5730;
} // namespace

frmEstFollowup::frmEstFollowup() : ui::Form(WindowName) {
    Caption = "Followups";
    UseOkCancelKeys(&cmdSave, &cmdCancel);
    UseMinimumSize(LeastWidth, LeastHeight);
    Use(ui::StandardWindow);
    MinButton = false;
    Label1.Caption = "Place a checkmark by items in the list below and then click [Save] to add them to the estimate.";
    Label1.WordWrap = true;
    List1.Style = 1;
    List1.Sorted = true;
    List1.Font.Name = "Courier New";
    cmdSave.UseRole(common::SaveRole.WithTip("Add Followups to Estimate <F10>"), [this] { cmdSave_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { Hide(); });
    Move(0, 0, LeastWidth, LeastHeight);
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
    const int W = std::max(Width(), LeastWidth), H = std::max(Height(), LeastHeight);
    Label1.Move(120, 120, W - 375, 495);
    List1.Move(120, 660, W - 375, H - 1395 - 540);
    cmdSave.Move(W / 2 - 1335, H - 1215, 1095, 375);
    cmdCancel.Move(W / 2 + 240, H - 1215, 1095, 375);
}

void frmEstFollowup::cmdSave_Click() {
    bool any = false;
    for (int i = 0; i < List1.ListCount(); ++i) any = any || List1.Selected(i);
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
        l.FollowupMiles = l.FollowupDays = l.FollowupDate = 0;
        if (StoreLaborLine) StoreLaborLine();
        taken.push_back(r);
        ++LinesAdded;
    }
    workorders::FreeFollowUpsOnFile(WindowName, taken);
}

} // namespace scheduler
