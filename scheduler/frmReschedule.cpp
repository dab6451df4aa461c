// scheduler/frmReschedule.cpp -- the reschedule dialog.
#include "scheduler/frmReschedule.h"

#include <cmath>

#include "platform/basic/Dates.h"
#include "platform/os/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "common/ButtonRoles.h"
#include "scheduler/EstBooking.h"
#include "scheduler/Estimates.h"
#include "scheduler/frmMain.h"

namespace scheduler {

// Asks for a new day for the current estimate and books it there through WriteReschedule.
// Form_Load offers RescheduleDate, and cmdOK_Click writes the booking while the dialog is still
// open, so the caller only reads the results. OkPressed tells whether NewDate and NewEstimate hold
// a fresh result; a refused booking and a cancel both leave it false.
frmReschedule::frmReschedule() : ui::Form("frmReschedule") {
    Caption = "Reschedule";
    UseOkCancelKeys(&cmdOK, &cmdCancel);
    UseMinimumSize(4200, 3540);
    Use(ui::StandardWindow);
    MinButton = MaxButton = false;
    Label1.Caption = "New Date";
    DTPicker1.Format = 3;
    DTPicker1.CustomFormat = "MM/dd/yyyy";
    Label2.Caption = "(Click the down arrow to select date via the calendar.)";
    cmdOK.UseRole(common::OkRole.WithTip("Save <F10>"), [this] { cmdOK_Click(); });
    cmdCancel.UseRole(common::CancelRole, [this] { cmdCancel_Click(); });

    ui::Layout lay(*this);
    lay.CaptionWidth = 900;
    lay.Row(Label1, DTPicker1, 1600);
    lay.Wide(Label2, 3900, 1755); // tall, so that the buttons stand at the foot of the least height
    lay.Buttons({&cmdOK, &cmdCancel});
    lay.Fit();
}

void frmReschedule::Form_Load() {
    OkPressed = false;
    // Before any day box was clicked there is no day to offer but today.
    if (RescheduleDate < static_cast<int32_t>(basic::DateSerial(2003, 1, 1))) RescheduleDate = os::Today();
    // The fallback to today was stored in RescheduleDate itself, so it remains in effect after
    // this dialog has closed.
    DTPicker1.SetValue(RescheduleDate);
}

void frmReschedule::cmdOK_Click() {
    // Drops any time of day from the picker's value: 45000.75 becomes day 45000.
    const int32_t day = static_cast<int32_t>(std::floor(DTPicker1.Value()));
    try {
        NewEstimate = WriteReschedule(EstimateRec, day);
    } catch (const EstimateChanged& e) {
        ui::MsgBox(e.what(), ui::vbExclamation | ui::vbOKOnly, Caption);
        OkPressed = false;
        Hide();
        return;
    }
    // Reached only when the booking succeeded, so a refusal leaves NewDate as it was.
    NewDate = day;
    OkPressed = true;
    Hide();
}

void frmReschedule::cmdCancel_Click() {
    OkPressed = false;
    Hide();
}

} // namespace scheduler
