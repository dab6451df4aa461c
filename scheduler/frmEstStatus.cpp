// scheduler/frmEstStatus.cpp -- the estimate status dialog.
#include "scheduler/frmEstStatus.h"

#include "platform/os/Clock.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "scheduler/EstBooking.h"
#include "scheduler/Estimates.h"
#include "scheduler/SchedSettings.h"

namespace scheduler {

namespace {

// Lets the operator pick one of ten statuses for the estimate in EstimateRec and has
// ChangeEstimateStatus apply it. The position in this table, the option button's index and the
// status code are the same number, so the order of the captions must follow the codes. Loading
// preselects the current status, and OK closes the dialog only once the change is accepted.
const char* const Captions[10] = {
    "(Scheduled) - Displayed as blank.  Customer has been scheduled but vehicle has not yet arrived.",
    "Arrived - Customer has delivered vehicle, Estimate has been printed (and signed).",
    "In Progress - Mechanic has started work on the vehicle (work sheet has been printed).",
    "Complete - Mechanic has completed work.",
    "Departed - Customer has picked up the vehicle.",
    "Continued - Work could not be completed.  Vehicle is scheduled again for following day.",
    "Cancelled - Customer called and cancelled the work. *",
    "Rescheduled - Customer called and rescheduled the work for another day. *",
    "No-Show - Customer did not deliver vehicle, nor did they call to cancel and/or reschedule.",
    "Estimate Only.  Customer not scheduled and totals not included in summary. *",
};

constexpr int MinWidth = 8680, MinHeight = 5230;

} // namespace

frmEstStatus::frmEstStatus() : ui::Form("frmEstStatus") {
    Caption = "Estimate Status";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(MinWidth, MinHeight);
    Use(ui::StandardWindow);
    MinButton = false;
    for (int k = 0; k < 10; ++k) Option1[k].Caption = Captions[k];
    Label1.Caption = "* Totals not included in daily summary.";
    cmdOK.UseRole(common::OkRole.WithTip("Save <F10>"), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.RowGap = 120;
    // The options take the window width less 390, here 8680 - 390 = 8290; Form_Resize uses the
    // same margin.
    for (int k = 0; k < 10; ++k) lay.Wide(Option1[k], MinWidth - 390);
    lay.Space(180);
    lay.Wide(Label1, 4000);
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
}

void frmEstStatus::Form_Load() {
    // An estimate still marked scheduled for a day before today is offered as a no-show; one
    // scheduled for today is left alone.
    if (EstimateRec.Status == EstScheduled && EstimateRec.SchedDate < os::Today()) EstimateRec.Status = EstNoShow;
    // A code outside 0 to 9 has no button, so nothing is preselected.
    if (EstimateRec.Status >= 0 && EstimateRec.Status < 10) Option1[EstimateRec.Status].SetValue(true);
    if (StatusOptions.RescheduledAllow == "N") Option1[EstRescheduled].Enabled = false;
}

void frmEstStatus::Form_Resize() {
    if (WindowState() != ui::vbNormal) return;
    for (int k = 0; k < 10; ++k) Option1[k].Width = Width() - 390;
}

void frmEstStatus::cmdOK_Click() {
    for (int k = 0; k < 10; ++k)
        if (Option1[k].Value()) {
            // On false the dialog stays open for another choice. With no option set, OK does
            // nothing.
            if (ChangeEstimateStatus(static_cast<int16_t>(k))) Hide();
            return;
        }
}

void frmEstStatus::cmdCancel_Click() { Hide(); }

} // namespace scheduler
